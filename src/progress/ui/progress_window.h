#pragma once

#include "progress/attempt_record.h"
#include "progress/progress_summary.h"

#include <QMainWindow>

#include <vector>

class QListWidget;
class QTableWidget;
class QLabel;

namespace zelto {

class progress_charts;

// A student's progress in one exam: the score of every attempt over time with the
// pass mark, the categories over the last attempts, the categories weakest first and
// the questions to study next. It shows what it is given and emits what the student
// asks for; it opens no other window itself.
class progress_window : public QMainWindow {
    Q_OBJECT

  public:
    explicit progress_window(QWidget* parent = nullptr);

    // Shows these attempts (oldest first) of `student` in `exam_title`.
    void show_attempts(std::vector<attempt_record> attempts, const QString& student,
                       const QString& exam_title);

    // The files written by the File menu (no dialog): false when one cannot be written.
    bool export_charts_png(const QString& file);
    bool export_attempts_csv(const QString& file);

  signals:
    // "Study these next": the student chose a question (its content key).
    void question_chosen(const QString& question_key);

  private:
    void build_menus();
    void redraw();
    void fill_weak_categories();
    void fill_study_next();

    std::vector<attempt_record> attempts_;
    progress_summary summary_;
    QLabel* heading_;
    progress_charts* charts_drawer_; // owned by its widget; nullptr without the chart module
    QTableWidget* weak_categories_;
    QListWidget* study_next_;
    QWidget* charts_; // the charts, or why they cannot be shown
};

} // namespace zelto
