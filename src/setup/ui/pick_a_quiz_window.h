#pragma once

#include <QMainWindow>

namespace zelto {

// The set-up window "Start the QUIZ": quiz choice, options, categories, study saver.
class pick_a_quiz_window : public QMainWindow {
    Q_OBJECT
  public:
    explicit pick_a_quiz_window(QWidget* parent = nullptr);

    // The load step.
    void load();
};

// start_quiz_click_sub's work: loads the set-up window invisibly, centres and shows
// it, and hides the start window.
void load_pick_a_quiz_and_show(QWidget* welcome);

} // namespace zelto
