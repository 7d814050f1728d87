#include "progress/ui/progress_window.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QScatterSeries>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

namespace zelto {

namespace {

bool dark_palette(const QWidget* w) {
    return w->palette().color(QPalette::Window).lightness() < 128;
}

QChartView* new_chart_view(const QString& name, QWidget* parent) {
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    return view;
}

void style_chart(QChart* chart, const QWidget* w, const QString& title) {
    chart->setTheme(dark_palette(w) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setTitle(title);
    chart->setBackgroundBrush(w->palette().color(QPalette::Base));
    chart->setTitleBrush(w->palette().color(QPalette::Text));
    chart->legend()->setLabelColor(w->palette().color(QPalette::Text));
    chart->setMargins(QMargins(4, 4, 4, 4));
}

void style_axis(QAbstractAxis* axis, const QWidget* w) {
    axis->setLabelsColor(w->palette().color(QPalette::Text));
    axis->setTitleBrush(w->palette().color(QPalette::Text));
}

} // namespace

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
    charts_ = new QWidget(vertical);
    auto* chart_row = new QHBoxLayout(charts_);
    chart_row->setContentsMargins(0, 0, 0, 0);
    score_chart_ = new_chart_view(QStringLiteral("score_chart"), charts_);
    category_chart_ = new_chart_view(QStringLiteral("category_chart"), charts_);
    chart_row->addWidget(score_chart_, 3);
    chart_row->addWidget(category_chart_, 2);

    auto* lists = new QSplitter(Qt::Horizontal, vertical);
    auto* weak_box = new QWidget(lists);
    auto* weak_layout = new QVBoxLayout(weak_box);
    weak_layout->setContentsMargins(0, 0, 0, 0);
    auto* weak_label = new QLabel(QStringLiteral("&Categories, weakest first"), weak_box);
    weak_categories_ = new QTableWidget(0, 4, weak_box);
    weak_categories_->setObjectName(QStringLiteral("weak_categories"));
    weak_categories_->setHorizontalHeaderLabels({QStringLiteral("Category"), QStringLiteral("Score"),
                                                 QStringLiteral("Right / asked"),
                                                 QStringLiteral("Never answered right")});
    weak_categories_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c) {
        weak_categories_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    }
    weak_categories_->verticalHeader()->hide();
    weak_categories_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    weak_categories_->setSelectionBehavior(QAbstractItemView::SelectRows);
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
    connect(study_next_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit question_chosen(item->data(Qt::UserRole).toString()); });
    lists->addWidget(weak_box);
    lists->addWidget(study_box);
    lists->setStretchFactor(0, 3);
    lists->setStretchFactor(1, 2);

    vertical->addWidget(charts_);
    vertical->addWidget(lists);
    vertical->setStretchFactor(0, 3);
    vertical->setStretchFactor(1, 2);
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
    close_action->setShortcut(QKeySequence::Close);
    connect(close_action, &QAction::triggered, this, &QWidget::close);
}

void progress_window::show_attempts(std::vector<attempt_record> attempts, const QString& student,
                                    const QString& exam_title) {
    attempts_ = std::move(attempts);
    summary_ = summarize_progress(attempts_);
    setWindowTitle(QStringLiteral("Progress - %1 - %2").arg(student, exam_title));
    heading_->setText(
        attempts_.empty()
            ? QStringLiteral("%1: no finished quiz recorded yet for %2.").arg(student, exam_title)
            : QStringLiteral("%1: %2 attempts at %3").arg(student).arg(attempts_.size()).arg(exam_title));
    redraw();
}

void progress_window::redraw() {
    draw_scores();
    draw_categories();
    fill_weak_categories();
    fill_study_next();
}

void progress_window::draw_scores() {
    QChart* chart = score_chart_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    style_chart(chart, this, QStringLiteral("Score per attempt"));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Score %"));
    auto* points = new QScatterSeries;
    points->setMarkerSize(9);
    points->setName(QStringLiteral("Attempt"));
    QDateTime first, last;
    for (const attempt_record* a : summary_.attempts) {
        const qreal x = qreal(a->finished.toMSecsSinceEpoch());
        line->append(x, a->score_percent);
        points->append(x, a->score_percent);
        first = first.isValid() ? std::min(first, a->finished) : a->finished;
        last = last.isValid() ? std::max(last, a->finished) : a->finished;
    }
    if (!first.isValid()) {
        first = QDateTime::currentDateTimeUtc().addDays(-7);
        last = QDateTime::currentDateTimeUtc();
    }
    const qint64 span = std::max<qint64>(first.secsTo(last), 3600);
    first = first.addSecs(-span / 20);
    last = last.addSecs(span / 20);
    chart->addSeries(line);
    chart->addSeries(points);
    QLineSeries* pass = nullptr;
    if (summary_.pass_percent > 0) {
        pass = new QLineSeries;
        pass->setName(QStringLiteral("Pass mark %1%").arg(summary_.pass_percent));
        pass->append(qreal(first.toMSecsSinceEpoch()), summary_.pass_percent);
        pass->append(qreal(last.toMSecsSinceEpoch()), summary_.pass_percent);
        QPen pen(QColor(0xd0, 0x30, 0x30));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(2);
        pass->setPen(pen);
        chart->addSeries(pass);
    }
    auto* x_axis = new QDateTimeAxis;
    x_axis->setFormat(span > 2 * 86400 ? QStringLiteral("d MMM") : QStringLiteral("d MMM HH:mm"));
    x_axis->setRange(first.toLocalTime(), last.toLocalTime());
    x_axis->setTickCount(std::clamp(int(summary_.attempts.size()) + 1, 3, 7));
    auto* y_axis = new QValueAxis;
    y_axis->setRange(0, 100);
    y_axis->setLabelFormat(QStringLiteral("%d%%"));
    y_axis->setTickCount(6);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    style_axis(x_axis, this);
    style_axis(y_axis, this);
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x_axis);
        series->attachAxis(y_axis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
}

void progress_window::draw_categories() {
    QChart* chart = category_chart_->chart();
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    style_chart(chart, this,
                QStringLiteral("Categories over the last %1 attempts").arg(summary_.recent.size()));
    auto* series = new QHorizontalBarSeries;
    for (int i = 0; i < int(summary_.recent.size()); ++i) {
        auto* set = new QBarSet(summary_.recent[i]->finished.toLocalTime().toString(QStringLiteral("d MMM")));
        for (int c = 0; c < int(summary_.category_names.size()); ++c) {
            set->append(std::max(0, summary_.recent_percent[c][i]));
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    for (const QString& name : summary_.category_names) {
        names->append(name.size() > 28 ? name.left(26) + QStringLiteral("...") : name);
    }
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d%%"));
    percent->setTickCount(5);
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(percent, Qt::AlignBottom);
    style_axis(names, this);
    style_axis(percent, this);
    series->attachAxis(names);
    series->attachAxis(percent);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

void progress_window::fill_weak_categories() {
    weak_categories_->setRowCount(int(summary_.weakest_first.size()));
    int row = 0;
    for (const category_standing& c : summary_.weakest_first) {
        const QStringList cells = {c.name, QStringLiteral("%1%").arg(c.percent),
                                   QStringLiteral("%1 / %2").arg(c.right).arg(c.total),
                                   QString::number(c.never_right)};
        for (int col = 0; col < 4; ++col) {
            auto* item = new QTableWidgetItem(cells[col]);
            if (col > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            weak_categories_->setItem(row, col, item);
        }
        ++row;
    }
}

void progress_window::fill_study_next() {
    study_next_->clear();
    for (const missed_question& m : summary_.study_next) {
        auto* item = new QListWidgetItem(QStringLiteral("QID %1 - missed %2 of %3 - %4")
                                             .arg(m.question_id)
                                             .arg(m.times_missed)
                                             .arg(m.times_asked)
                                             .arg(m.category_name),
                                         study_next_);
        item->setData(Qt::UserRole, m.question_key);
    }
    if (study_next_->count() > 0) {
        study_next_->setCurrentRow(0);
    }
}

bool progress_window::export_charts_png(const QString& file) {
    return charts_->grab().save(file, "PNG");
}

bool progress_window::export_attempts_csv(const QString& file) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    out.write(attempts_csv(attempts_));
    return out.commit();
}

} // namespace zelto
