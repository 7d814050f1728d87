/*
 * Builds the progress window: a bold heading above a vertical splitter, with the charts (or a
 * label saying why they are missing) over two side-by-side lists, the categories weakest first and
 * the questions to study next. show_attempts keeps the attempts, summarizes them and calls redraw,
 * which hands the summary to the chart module and refills both lists. The summary holds pointers
 * into attempts_, so attempts_ must not change without summarizing again. Activating a study item
 * emits question_chosen with the key stored in the item. The File menu writes the charts' widget
 * as PNG and the attempts as CSV.
 */
#include "progress/ui/progress_window.h"

#include "progress/ui/progress_charts.h"
#include "shell/program_module.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zelto {

progress_window::progress_window(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("progress_window"));
    setWindowTitle(QStringLiteral("Progress"));
    build_menus();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    heading_ = new QLabel(central);
    heading_->setObjectName(QStringLiteral("progress_heading"));
    QFont heading_font = heading_->font();
    heading_font.setBold(true);
    heading_font.setPointSizeF(heading_font.pointSizeF() * 1.2);
    heading_->setFont(heading_font);
    layout->addWidget(heading_);

    auto* vertical = new QSplitter(Qt::Vertical, central);
    QString failure;
    // The chart widget becomes a child of the splitter, and charts_drawer_ is owned by that
    // widget, so neither is deleted here.
    charts_drawer_ = make_progress_charts(vertical, &failure);
    if (charts_drawer_ != nullptr) {
        charts_ = charts_drawer_->widget();
    } else {
        // Without the chart module the lists still work; the charts' place says why.
        auto* missing = new QLabel(
            program_module_message(QStringLiteral("The charts cannot be shown"), failure), vertical);
        missing->setObjectName(QStringLiteral("charts_unavailable"));
        missing->setWordWrap(true);
        missing->setAlignment(Qt::AlignCenter);
        // A minimum size keeps room for the charts' place even when the message is short.
        missing->setMinimumSize(320, 220);
        // charts_ is set in both branches, so export_charts_png can always grab it; without the
        // module it saves a picture of this message.
        charts_ = missing;
    }

    auto* lists = new QSplitter(Qt::Horizontal, vertical);
    auto* weak_box = new QWidget(lists);
    auto* weak_layout = new QVBoxLayout(weak_box);
    weak_layout->setContentsMargins(0, 0, 0, 0);
    auto* weak_label = new QLabel(QStringLiteral("&Categories, weakest first"), weak_box);
    // Four columns, filled by fill_weak_categories in this order: name, percent, right over asked,
    // never right.
    weak_categories_ = new QTableWidget(0, 4, weak_box);
    weak_categories_->setObjectName(QStringLiteral("weak_categories"));
    weak_categories_->setHorizontalHeaderLabels({QStringLiteral("Category"), QStringLiteral("Score"),
                                                 QStringLiteral("Right / asked"),
                                                 QStringLiteral("Never answered right")});
    // The name column takes the spare width; the number columns fit their contents.
    weak_categories_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) {
        weak_categories_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    weak_categories_->verticalHeader()->hide();
    weak_categories_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    weak_categories_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The buddy makes the label's mnemonic (Alt+C) move focus to the table; the study label does
    // the same for its list.
    weak_label->setBuddy(weak_categories_);
    weak_layout->addWidget(weak_label);
    weak_layout->addWidget(weak_categories_);

    auto* study_box = new QWidget(lists);
    auto* study_layout = new QVBoxLayout(study_box);
    study_layout->setContentsMargins(0, 0, 0, 0);
    auto* study_label =
        new QLabel(QStringLiteral("&Study these next (Enter or double-click opens the answer)"), study_box);
    study_label->setWordWrap(true);
    study_next_ = new QListWidget(study_box);
    study_next_->setObjectName(QStringLiteral("study_next"));
    study_label->setBuddy(study_next_);
    study_layout->addWidget(study_label);
    study_layout->addWidget(study_next_);
    // itemActivated comes from Enter or double-click; the key is the Qt::UserRole data set in
    // fill_study_next. The window only emits the key and opens nothing.
    connect(study_next_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit question_chosen(item->data(Qt::UserRole).toString()); });
    lists->addWidget(weak_box);
    lists->addWidget(study_box);
    // The table and the list share the width 3:2; the vertical splitter below gives charts and
    // lists the height 3:2.
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 2);

    // addWidget moves a widget already in the splitter to the end, so these two calls fix the
    // order, charts on top and lists below, whatever order the children were made in.
    vertical->addWidget(charts_);
    vertical->addWidget(lists);
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 2);
    // Stretch 1 gives the splitter all the height under the heading.
    layout->addWidget(vertical, 1);
    setCentralWidget(central);
    setMinimumSize(760, 520);
    resize(1100, 720);
}

void progress_window::build_menus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnu_progress_file"));
    QAction* png = file->addAction(QStringLiteral("Export Charts as &PNG..."));
    png->setObjectName(QStringLiteral("mnu_export_charts_png"));
    png->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    connect(png, &QAction::triggered, this, [this] {
        const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("Export Charts"),
                                                          QStringLiteral("progress.png"),
                                                          QStringLiteral("PNG pictures (*.png)"));
        // An empty name means the dialog was cancelled, so only a failed write shows the warning.
        if (!file.isEmpty() && !export_charts_png(file)) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("The charts could not be saved to %1.").arg(file));
        }
    });
    QAction* csv = file->addAction(QStringLiteral("Export Attempts as &CSV..."));
    csv->setObjectName(QStringLiteral("mnu_export_attempts_csv"));
    csv->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    connect(csv, &QAction::triggered, this, [this] {
        const QString file =
            QFileDialog::getSaveFileName(this, QStringLiteral("Export Attempts"),
                                         QStringLiteral("attempts.csv"), QStringLiteral("CSV files (*.csv)"));
        if (!file.isEmpty() && !export_attempts_csv(file)) {
            QMessageBox::warning(this, windowTitle(),
                                 QStringLiteral("The attempts could not be saved to %1.").arg(file));
        }
    });
    file->addSeparator();
    QAction* close_action = file->addAction(QStringLiteral("&Close"));
    close_action->setObjectName(QStringLiteral("mnu_progress_close"));
    // QKeySequence::Close is the platform's standard close shortcut.
    close_action->setShortcut(QKeySequence::Close);
    connect(close_action, &QAction::triggered, this, &QWidget::close);
}

void progress_window::show_attempts(std::vector<attempt_record> attempts, const QString& student,
                                    const QString& exam_title) {
    // attempts_ is filled before summarizing because the summary keeps pointers into it;
    // summarizing the argument would leave them pointing into a moved-from vector.
    attempts_ = std::move(attempts);
    summary_ = summarize_progress(attempts_);
    setWindowTitle(QStringLiteral("Progress - %1 - %2").arg(student, exam_title));
    // Example: with 3 attempts the heading reads "STUDENT: 3 attempts at" followed by the exam
    // title; with none it says that no finished quiz is recorded yet.
    heading_->setText(
        attempts_.empty()
            ? QStringLiteral("%1: no finished quiz recorded yet for %2.").arg(student, exam_title)
            : QStringLiteral("%1: %2 attempts at %3").arg(student).arg(attempts_.size()).arg(exam_title));
    redraw();
}

void progress_window::redraw() {
    // Without the chart module only the lists are refilled; draw takes this window for its palette
    // colours.
    if (charts_drawer_ != nullptr) {
        charts_drawer_->draw(summary_, this);
    }
    fill_weak_categories();
    fill_study_next();
}

void progress_window::fill_weak_categories() {
    // Setting the row count first drops rows left from an earlier, longer fill, and setItem
    // replaces the items of the rows that stay.
    weak_categories_->setRowCount(int(summary_.weakest_first.size()));
    int row = 0;
    for (const category_standing& c : summary_.weakest_first) {
        // Example: 3 right of 4 asked, percent 75 and one question never right give the cells
        // "75%", "3 / 4" and "1" after the name.
        const QStringList cells = {c.name, QStringLiteral("%1%").arg(c.percent),
                                   QStringLiteral("%1 / %2").arg(c.right).arg(c.total),
                                   QString::number(c.never_right)};
        for (int col = 0; col < 4; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            // Number columns are right-aligned; the name stays left.
            if (col > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            weak_categories_->setItem(row, col, item);
        }
        ++row;
    }
}

void progress_window::fill_study_next() {
    // clear deletes the items of the earlier fill.
    study_next_->clear();
    for (const missed_question& m : summary_.study_next) {
        // Example: "QID 12 - missed 3 of 5 - " and the category name; the text shows the id as
        // last asked, while the item data keeps the content key that question_chosen emits.
        auto* item = new QListWidgetItem(QStringLiteral("QID %1 - missed %2 of %3 - %4")
                                             .arg(m.question_id)
                                             .arg(m.times_missed)
                                             .arg(m.times_asked)
                                             .arg(m.category_name),
                                         study_next_);
        item->setData(Qt::UserRole, m.question_key);
    }
    // The first question is selected, so Enter opens it as soon as the list has focus.
    if (study_next_->count() > 0) {
        study_next_->setCurrentRow(0);
    }
}

bool progress_window::export_charts_png(const QString& file) {
    // grab paints the widget as it is now, charts or message, at its on-screen size; false when
    // the image cannot be written.
    return charts_->grab().save(file, "PNG");
}

bool progress_window::export_attempts_csv(const QString& file) {
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an earlier file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    out.write(attempts_csv(attempts_));
    // A failed write makes commit return false, so that error reaches the caller too.
    return out.commit();
}

} // namespace zelto
