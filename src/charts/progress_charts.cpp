// The chart module: the progress window's two charts, drawn with Qt Charts. It knows
// nothing of the program but the summary it is given to draw.
#include "progress/ui/progress_charts.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>

namespace {

using zelto::progress_summary;

// The widget counts as dark when its window colour's lightness is below 128 of 255; this chooses
// the chart theme.
bool dark_palette(const QWidget* w) {
    return w->palette().color(QPalette::Window).lightness() < 128;
}

// The view is created with its own chart, which cleared_chart empties and restyles on every draw
// instead of replacing it.
QChartView* new_chart_view(const QString& name, QWidget* parent) {
    auto* view = new QChartView(new QChart, parent);
    view->setObjectName(name);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(320, 220);
    return view;
}

// An empty chart, styled and titled, ready for new series and axes.
QChart* cleared_chart(QChartView* view, const QWidget* w, const QString& title) {
    QChart* chart = view->chart();
    chart->removeAllSeries();
    // removeAllSeries deletes the series, but removeAxis only detaches an axis, so each axis is
    // deleted here to avoid leaking one set per draw.
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
    // The theme is set before the palette colours, because a theme change resets the chart's
    // colours and would overwrite brushes set earlier.
    chart->setTheme(dark_palette(w) ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setTitle(title);
    chart->setBackgroundBrush(w->palette().color(QPalette::Base));
    chart->setTitleBrush(w->palette().color(QPalette::Text));
    chart->legend()->setLabelColor(w->palette().color(QPalette::Text));
    chart->setMargins(QMargins(4, 4, 4, 4));
    return chart;
}

// Labels and title take the palette's text colour; both draw functions call this after addAxis.
void style_axis(QAbstractAxis* axis, const QWidget* w) {
    axis->setLabelsColor(w->palette().color(QPalette::Text));
    axis->setTitleBrush(w->palette().color(QPalette::Text));
}

void draw_scores(QChartView* view, const progress_summary& summary, const QWidget* w) {
    QChart* chart = cleared_chart(view, w, QStringLiteral("Score per attempt"));
    auto* line = new QLineSeries;
    line->setName(QStringLiteral("Score %"));
    auto* points = new QScatterSeries;
    points->setMarkerSize(9);
    points->setName(QStringLiteral("Attempt"));
    QDateTime first, last;
    for (const zelto::attempt_record* a : summary.attempts) {
        // X values are milliseconds since the epoch, as the date-time axis expects. The line and
        // the scatter get the same points, so each attempt shows as a marker on the line.
        const qreal x = qreal(a->finished.toMSecsSinceEpoch());
        line->append(x, a->score_percent);
        points->append(x, a->score_percent);
        // An invalid default QDateTime means no attempt has been seen yet, so the first attempt
        // sets both ends and later attempts widen them.
        first = first.isValid() ? std::min(first, a->finished) : a->finished;
        last = last.isValid() ? std::max(last, a->finished) : a->finished;
    }
    // With no attempts, the axis shows the seven days up to now.
    if (!first.isValid()) {
        first = QDateTime::currentDateTimeUtc().addDays(-7);
        last = QDateTime::currentDateTimeUtc();
    }
    // The span is at least one hour, and each end is padded by a twentieth of it. Attempts 10
    // hours apart give a span of 36000 s and 1800 s of padding per side. A single attempt gives a
    // span of 0, raised to 3600, with 180 s per side.
    const qint64 span = std::max<qint64>(first.secsTo(last), 3600);
    first = first.addSecs(-span / 20);
    last = last.addSecs(span / 20);
    chart->addSeries(line);
    chart->addSeries(points);
    // The pass line is drawn only for a positive pass mark. It runs from the padded first time to
    // the padded last time, so it reaches both edges, and is drawn red, dashed and 2 px wide.
    if (summary.pass_percent > 0) {
        auto* pass = new QLineSeries;
        pass->setName(QStringLiteral("Pass mark %1%").arg(summary.pass_percent));
        pass->append(qreal(first.toMSecsSinceEpoch()), summary.pass_percent);
        pass->append(qreal(last.toMSecsSinceEpoch()), summary.pass_percent);
        QPen pen(QColor(0xd0, 0x30, 0x30));
        pen.setStyle(Qt::DashLine);
        pen.setWidth(2);
        pass->setPen(pen);
        chart->addSeries(pass);
    }
    auto* x_axis = new QDateTimeAxis;
    // The format uses the unpadded span: over two days (172800 s) shows only day and month,
    // anything shorter adds hours and minutes.
    x_axis->setFormat(span > 2 * 86400 ? QStringLiteral("d MMM") : QStringLiteral("d MMM HH:mm"));
    // The epoch values of the points do not depend on time zone, so converting to local time
    // changes only the labels.
    x_axis->setRange(first.toLocalTime(), last.toLocalTime());
    // Ticks are the attempt count plus one, kept within 3..7: no attempts gives 3, 4 attempts give
    // 5, and 10 attempts give 7.
    x_axis->setTickCount(std::clamp(int(summary.attempts.size()) + 1, 3, 7));
    auto* y_axis = new QValueAxis;
    y_axis->setRange(0, 100);
    y_axis->setLabelFormat(QStringLiteral("%d%%"));
    y_axis->setTickCount(6);
    chart->addAxis(x_axis, Qt::AlignBottom);
    chart->addAxis(y_axis, Qt::AlignLeft);
    style_axis(x_axis, w);
    style_axis(y_axis, w);
    // Every series, including the optional pass line, is attached to both axes; this must come
    // after addSeries and addAxis.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(x_axis);
        series->attachAxis(y_axis);
    }
    chart->legend()->setAlignment(Qt::AlignBottom);
}

void draw_categories(QChartView* view, const progress_summary& summary, const QWidget* w) {
    QChart* chart = cleared_chart(
        view, w, QStringLiteral("Categories over the last %1 attempts").arg(summary.recent.size()));
    auto* series = new QHorizontalBarSeries;
    // There is one bar set per recent attempt, labelled with its local day and month. Each set
    // holds one value per category name, read from recent_percent[c][i]. So recent_percent is
    // indexed by category first and recent attempt second, and must cover every name and every
    // recent attempt.
    for (int i = 0; i < int(summary.recent.size()); ++i) {
        auto* set = new QBarSet(summary.recent[i]->finished.toLocalTime().toString(QStringLiteral("d MMM")));
        for (int c = 0; c < int(summary.category_names.size()); ++c) {
            // Negative percentages are drawn as 0.
            set->append(std::max(0, summary.recent_percent[c][i]));
        }
        series->append(set);
    }
    chart->addSeries(series);
    auto* names = new QBarCategoryAxis;
    for (const QString& name : summary.category_names) {
        // Names longer than 28 characters are cut to 26 and given "...": a 40-character name is
        // shown as 29 characters.
        names->append(name.size() > 28 ? name.left(26) + QStringLiteral("...") : name);
    }
    auto* percent = new QValueAxis;
    percent->setRange(0, 100);
    percent->setLabelFormat(QStringLiteral("%d%%"));
    percent->setTickCount(5);
    // The bars are horizontal, so the category names run down the left and the percentages along
    // the bottom.
    chart->addAxis(names, Qt::AlignLeft);
    chart->addAxis(percent, Qt::AlignBottom);
    style_axis(names, w);
    style_axis(percent, w);
    series->attachAxis(names);
    series->attachAxis(percent);
    chart->legend()->setAlignment(Qt::AlignBottom);
}

// One object is both the widget and the progress_charts interface, so widget() can return itself.
// The row gives the score chart three parts of its width and the category chart two.
class chart_pair : public QWidget, public zelto::progress_charts {
  public:
    explicit chart_pair(QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        scores_ = new_chart_view(QStringLiteral("score_chart"), this);
        categories_ = new_chart_view(QStringLiteral("category_chart"), this);
        row->addWidget(scores_, 3);
        row->addWidget(categories_, 2);
    }

    QWidget* widget() override { return this; }
    // Both charts are rebuilt from the same summary, with colours taken from style_from's palette.
    void draw(const progress_summary& summary, const QWidget* style_from) override {
        draw_scores(scores_, summary, style_from);
        draw_categories(categories_, summary, style_from);
    }

  private:
    QChartView* scores_;
    QChartView* categories_;
};

} // namespace

// C linkage keeps the symbol name unmangled, so the function can be found by this exact name; each
// call creates a new chart_pair owned by parent.
extern "C" Q_DECL_EXPORT zelto::progress_charts* zelto_make_progress_charts(QWidget* parent) {
    return new chart_pair(parent);
}
