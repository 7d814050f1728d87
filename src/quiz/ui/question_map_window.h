#pragma once

#include "quiz/review_marks.h"

#include <QDialog>

#include <vector>

class QToolButton;

namespace zelto {

// The question map: every question of the quiz as a numbered cell (unanswered,
// answered, right or wrong where the quiz shows answers, marked for review, the
// current one framed). Choosing a reachable cell by mouse or keyboard (arrows, then
// Enter or Space) emits question_chosen and closes the map.
class question_map_window : public QDialog {
    Q_OBJECT
  public:
    static constexpr int columns = 10;

    explicit question_map_window(const std::vector<question_map_cell>& cells, QWidget* parent = nullptr);

    QToolButton* cell(int position) const;

  signals:
    void question_chosen(int position);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void choose(int position);
    void move_focus(int from, int step);

    std::vector<QToolButton*> cells_; // index position - 1
};

} // namespace zelto
