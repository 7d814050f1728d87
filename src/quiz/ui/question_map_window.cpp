/*
 * Builds a dialog that shows each question of the quiz as a button in a grid of `columns` columns,
 * coloured by how it was graded, with a summary line, a legend and a Close button. A click, or
 * Return, Enter or Space on a focused cell, accepts the dialog and emits question_chosen with that
 * cell's 1-based position. The arrow keys are caught by an event filter on each cell and move the
 * focus to the nearest enabled cell. cells_ keeps the buttons in the order of the given cells, and
 * it is looked up at position − 1, so the cells are expected in position order starting at 1.
 */
#include "quiz/ui/question_map_window.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zelto {

namespace {

// A cell's background colour and the word its tooltip uses for its kind.
struct look {
    const char* background;
    const char* words;
};

// Only the three graded kinds are listed; unanswered, and any other value, falls through to white
// and "unanswered".
look look_of(map_cell_kind kind) {
    switch (kind) {
    case map_cell_kind::answered:
        return {"#c9dcf0", "answered"};
    case map_cell_kind::right:
        return {"#bfe6bf", "right"};
    case map_cell_kind::wrong:
        return {"#f2c0c0", "wrong"};
    case map_cell_kind::unanswered:
        break;
    }
    return {"#ffffff", "unanswered"};
}

// The border puts current ahead of marked, so a current marked cell gets the blue border and shows
// its mark only by the star. Text turns grey on a cell that cannot be reached.
QString cell_style(const question_map_cell& cell) {
    const look l = look_of(cell.kind);
    const QString border = cell.current  ? QStringLiteral("3px solid #1f3f8f")
                           : cell.marked ? QStringLiteral("2px solid #e08a00")
                                         : QStringLiteral("1px solid #8a8a8a");
    // The keyboard focus: a dotted frame, blue on the current question.
    const QString focus =
        cell.current ? QStringLiteral("3px dotted #1f3f8f") : QStringLiteral("3px dotted #000000");
    return QStringLiteral("QToolButton { background: %1; color: %2; border: %3; border-radius: 3px; }"
                          "QToolButton:focus { outline: none; border: %4; }")
        .arg(QLatin1String(l.background), QLatin1String(cell.reachable ? "#000000" : "#9a9a9a"), border,
             focus);
}

// A legend swatch; its colours are written out again here and must match look_of and cell_style by
// hand.
QLabel* legend_entry(const QString& background, const QString& border, const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(
        QStringLiteral("QLabel { background: %1; border: %2; border-radius: 3px; padding: 2px 6px; }")
            .arg(background, border));
    return label;
}

} // namespace

question_map_window::question_map_window(const std::vector<question_map_cell>& cells, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("question_map"));
    setWindowTitle(QStringLiteral("Question Map"));

    auto* grid_host = new QWidget;
    auto* grid = new QGridLayout(grid_host);
    grid->setSpacing(4);
    // Counted for the summary line; every kind except unanswered counts as answered.
    int marked = 0;
    int answered = 0;
    for (const question_map_cell& c : cells) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("map_cell_%1").arg(c.position));
        // A star after the number: marked for review (not by colour alone).
        button->setText(QString::number(c.position) + (c.marked ? QStringLiteral(" \u2605") : QString()));
        button->setMinimumSize(46, 30);
        button->setFocusPolicy(Qt::StrongFocus);
        // The current cell stays enabled even when it is not reachable, so it can take the focus
        // and be clicked.
        button->setEnabled(c.reachable || c.current);
        button->setStyleSheet(cell_style(c));
        QStringList words = {QStringLiteral("Question %1").arg(c.position),
                             QLatin1String(look_of(c.kind).words)};
        if (c.marked) {
            words << QStringLiteral("marked for review");
        }
        if (c.current) {
            words << QStringLiteral("current");
        }
        button->setToolTip(words.join(QStringLiteral(", ")));
        button->setAccessibleName(button->toolTip());
        button->installEventFilter(this);
        connect(button, &QToolButton::clicked, this, [this, p = c.position] { choose(p); });
        // Rows and columns come from the 1-based position: with 10 columns, position 13 goes to
        // row 1, column 2.
        grid->addWidget(button, (c.position - 1) / columns, (c.position - 1) % columns);
        // The index in cells_ follows the order of cells, and cell(), move_focus() and the focus
        // step below read it as position − 1.
        cells_.push_back(button);
        marked += c.marked ? 1 : 0;
        answered += c.kind == map_cell_kind::unanswered ? 0 : 1;
    }

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("map_cells"));
    scroll->setWidget(grid_host);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);

    auto* summary = new QLabel(QStringLiteral("%1 of %2 answered, %3 marked for review")
                                   .arg(answered)
                                   .arg(cells.size())
                                   .arg(marked));
    summary->setObjectName(QStringLiteral("map_summary"));

    auto* legend = new QHBoxLayout;
    legend->addWidget(legend_entry(QStringLiteral("#ffffff"), QStringLiteral("1px solid #8a8a8a"),
                                   QStringLiteral("Unanswered")));
    legend->addWidget(legend_entry(QStringLiteral("#c9dcf0"), QStringLiteral("1px solid #8a8a8a"),
                                   QStringLiteral("Answered")));
    legend->addWidget(legend_entry(QStringLiteral("#bfe6bf"), QStringLiteral("1px solid #8a8a8a"),
                                   QStringLiteral("Right")));
    legend->addWidget(legend_entry(QStringLiteral("#f2c0c0"), QStringLiteral("1px solid #8a8a8a"),
                                   QStringLiteral("Wrong")));
    legend->addWidget(legend_entry(QStringLiteral("#ffffff"), QStringLiteral("2px solid #e08a00"),
                                   QStringLiteral("\u2605 Marked")));
    legend->addWidget(legend_entry(QStringLiteral("#ffffff"), QStringLiteral("3px solid #1f3f8f"),
                                   QStringLiteral("Current")));
    legend->addStretch();

    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("map_close"));
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary);
    layout->addWidget(scroll, 1);
    layout->addLayout(legend);
    layout->addWidget(close);

    // Rows are rounded up: 25 cells in 10 columns give 3 rows and a height of min(600, 140 + 102)
    // = 242, while the width is at least 560.
    const int rows = (static_cast<int>(cells.size()) + columns - 1) / columns;
    resize(std::max(560, grid_host->sizeHint().width() + 40), std::min(600, 140 + 34 * std::max(rows, 1)));
    for (const question_map_cell& c : cells) {
        if (c.current) {
            cells_[c.position - 1]->setFocus();
        }
    }
}

// Returns null for any position outside 1 to the number of cells.
QToolButton* question_map_window::cell(int position) const {
    return position >= 1 && position <= static_cast<int>(cells_.size()) ? cells_[position - 1] : nullptr;
}

// The dialog is accepted first, so exec() returns Accepted, and then the chosen position is sent
// out by the signal.
void question_map_window::choose(int position) {
    accept();
    emit question_chosen(position);
}

// Walks from the cell one step at a time, skipping disabled cells, and focuses the first enabled
// one. If none is found before the edge, the focus stays where it was. A step of ±columns moves
// within the same column, up or down.
void question_map_window::move_focus(int from, int step) {
    for (int p = from + step; p >= 1 && p <= static_cast<int>(cells_.size()); p += step) {
        if (cells_[p - 1]->isEnabled()) {
            cells_[p - 1]->setFocus();
            return;
        }
    }
}

// Handles only key presses on the map's own cells; every other event goes on to QDialog.
bool question_map_window::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto found = std::find(cells_.begin(), cells_.end(), watched);
    if (found == cells_.end()) {
        return QDialog::eventFilter(watched, event);
    }
    // The cell's position is its index in cells_ plus one.
    const int position = static_cast<int>(found - cells_.begin()) + 1;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        move_focus(position, -1);
        return true;
    case Qt::Key_Right:
        move_focus(position, 1);
        return true;
    case Qt::Key_Up:
        move_focus(position, -columns);
        return true;
    case Qt::Key_Down:
        move_focus(position, columns);
        return true;
    // Clicking the focused button runs choose() through its clicked connection. The arrow keys
    // only ever move the focus to enabled cells.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        (*found)->click();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

} // namespace zelto
