#pragma once

#include <QMainWindow>

class QPushButton;

namespace zelto {

class html_view;

// The question window: one quiz, one question at a time.
class quest_window : public QMainWindow {
    Q_OBJECT
  public:
    explicit quest_window(QWidget* parent = nullptr);

    void load(); // the Load steps

    // Public operations of the question window.
    void show_quest();
    void end_the_test();
    void check_answer();
    void calculate_score();
    void show_answer();
    void HTML_Click(const QString& which);
    void change_the_font(int size);
    void set_wow_question_html(const QString& text);

    QPushButton* next_button() const;
    html_view* browser() const;
};

// Unloads any earlier question window, creates a new one and runs its load step.
// The window is not shown.
quest_window* load_quest();
quest_window* loaded_quest();

} // namespace zelto
