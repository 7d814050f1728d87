#pragma once

#include <QStringList>
#include <QWidget>

namespace zelto {

// The results window "Test Results".
class finalscore_window : public QWidget {
    Q_OBJECT
  public:
    explicit finalscore_window(QWidget* parent = nullptr);
    void load();
    void save_history();
    void calc_list();

    QStringList category_score_texts;
    QStringList category_score_names;
};

// Unloads any earlier results window, creates and loads a new one and shows it.
finalscore_window* load_finalscore_and_show();

} // namespace zelto
