/*
 * Builds the player window for one exercise around a dnd_board, which holds the state. Match mode
 * shows an item list and one list per target; order mode shows one numbered list. Every drop, key
 * or button goes to the board first, and then rebuild() refills every list from it, so the lists
 * hold nothing of their own. Drops reach dropped() through a queued signal, key presses reach
 * eventFilter, and selection is kept to one list at a time. open_dnd checks the argument, reads
 * the exercise file, and on failure reports it and writes a Failure result.
 */
#include "dnd_window.h"

#include "dnd_list.h"
#include "exercise_argument.h"
#include "load_failure.h"
#include "result_file.h"
#include "review/file_name_case.h"
#include "shell/services.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace zelto::dnd {

namespace {

const QString window_title = QStringLiteral("Drag and Drop");

const QString list_style = QStringLiteral(
    "QListWidget { background: %1; border: 2px %2 #7d9bc1; border-radius: 6px; padding: 3px; }"
    "QListWidget::item { background: #ffffff; color: #1a1a1a; border: 1px solid #a9b8cc; border-radius: 4px; "
    "padding: 5px; }"
    "QListWidget::item:selected { background: #2f6db5; color: #ffffff; border-color: #2f6db5; }");

// The board draws its numbers from the shared random source, which open_dnd reseeds from the clock
// before the window is built.
std::function<double()> random_numbers() {
    return [] { return services().random().next(); };
}

} // namespace

dnd_window::dnd_window(const dnd_exercise& exercise, QString program_folder, QWidget* parent)
    : submit_on_close(parent), board_(exercise, random_numbers()),
      program_folder_(std::move(program_folder)) {
    setObjectName(QStringLiteral("dnd_window"));
    setWindowTitle(window_title + QStringLiteral(" - ") + exercise.title);

    auto* title = new QLabel(exercise.title, this);
    title->setObjectName(QStringLiteral("title_label"));
    QFont heading = title->font();
    heading.setPointSizeF(heading.pointSizeF() * 1.35);
    heading.setBold(true);
    title->setFont(heading);
    title->setWordWrap(true);
    auto* instructions = new QLabel(exercise.instructions, this);
    instructions->setObjectName(QStringLiteral("instructions_label"));
    instructions->setWordWrap(true);

    // Only one of the two areas is built, so the other mode's list pointers stay null. The methods
    // below check the mode before they touch them.
    const bool match = board_.mode() == dnd_mode::match;
    auto* area = new QWidget(this);
    auto* area_layout = new QVBoxLayout(area);
    area_layout->setContentsMargins(0, 0, 0, 0);
    area_layout->addLayout(match ? build_match_area(area) : build_order_area(area), 1);
    auto* hint =
        new QLabel(match ? QStringLiteral("Drag each item onto its target. With the keyboard: select an "
                                          "item and press the target's number; Delete puts it back.")
                         : QStringLiteral("Drag the items into order. With the keyboard: select an item "
                                          "and press Ctrl+Up or Ctrl+Down."),
                   area);
    hint->setObjectName(QStringLiteral("hint_label"));
    hint->setWordWrap(true);
    area_layout->addWidget(hint);

    auto* reset = new QPushButton(QStringLiteral("&Reset"), this);
    reset->setObjectName(QStringLiteral("reset_button"));
    auto* submit_button = new QPushButton(QStringLiteral("&Submit"), this);
    submit_button->setObjectName(QStringLiteral("submit_button"));
    submit_button->setDefault(true);
    // The progress label must exist before the rebuild() at the end, which writes to it in match
    // mode.
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progress_label"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(progress_);
    buttons->addStretch(1);
    buttons->addWidget(reset);
    buttons->addWidget(submit_button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(instructions);
    layout->addSpacing(6);
    layout->addWidget(area, 1);
    layout->addLayout(buttons);

    // Reset puts the board back and then redraws all lists from it.
    connect(reset, &QPushButton::clicked, this, [this] {
        board_.reset();
        rebuild();
    });
    connect(submit_button, &QPushButton::clicked, this, &dnd_window::submit);
    rebuild();
    resize(match ? 960 : 640, match ? 680 : 560);
}

// Builds the item list and one framed list per target, in a scroll area, plus the keyboard row
// with the target choice, Place and Back buttons.
QLayout* dnd_window::build_match_area(QWidget* area) {
    auto* items_box = new QGroupBox(QStringLiteral("Items"), area);
    item_list_ = new dnd_list(-1, items_box);
    item_list_->setObjectName(QStringLiteral("item_list"));
    item_list_->setStyleSheet(list_style.arg(QStringLiteral("#f3f3f3"), QStringLiteral("solid")));
    item_list_->setMinimumWidth(230);
    auto* items_layout = new QVBoxLayout(items_box);
    items_layout->addWidget(item_list_);
    watch(item_list_);

    auto* targets = new QWidget;
    auto* grid = new QGridLayout(targets);
    grid->setSpacing(10);
    const int columns = 2;
    // Each target list is made with its own index as its place, so a drop on it reports that
    // target.
    for (int t = 0; t < int(board_.targets().size()); ++t) {
        auto* box = new QFrame(targets);
        box->setObjectName(QStringLiteral("target_box_%1").arg(t + 1));
        auto* caption = new QLabel(
            QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2").arg(t + 1).arg(board_.targets()[t].toHtmlEscaped()),
            box);
        caption->setObjectName(QStringLiteral("target_caption_%1").arg(t + 1));
        caption->setWordWrap(true);
        auto* list = new dnd_list(t, box);
        list->setObjectName(QStringLiteral("target_list_%1").arg(t + 1));
        list->setStyleSheet(list_style.arg(QStringLiteral("#eef4fc"), QStringLiteral("dashed")));
        list->setAccessibleName(board_.targets()[t]);
        auto* box_layout = new QVBoxLayout(box);
        box_layout->setContentsMargins(0, 0, 0, 0);
        box_layout->addWidget(caption);
        box_layout->addWidget(list);
        // Two columns: target index 2 goes to row 1, column 0.
        grid->addWidget(box, t / columns, t % columns, Qt::AlignTop);
        target_lists_.push_back(list);
        watch(list);
    }
    // The row after the last one stretches, pushing the boxes up. With 3 targets this is row (3 +
    // 1) / 2 = 2.
    grid->setRowStretch(int(board_.targets().size() + 1) / columns, 1);
    auto* scroll = new QScrollArea(area);
    scroll->setObjectName(QStringLiteral("target_area"));
    scroll->setWidget(targets);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* targets_box = new QGroupBox(QStringLiteral("Targets"), area);
    auto* targets_layout = new QVBoxLayout(targets_box);
    targets_layout->addWidget(scroll);

    auto* lists = new QHBoxLayout;
    lists->addWidget(items_box, 2);
    lists->addWidget(targets_box, 5);

    target_choice_ = new QComboBox(area);
    target_choice_->setObjectName(QStringLiteral("target_choice"));
    // Entry t of the choice is target t, so its current index is passed as the target number.
    for (int t = 0; t < int(board_.targets().size()); ++t) {
        target_choice_->addItem(QStringLiteral("%1  %2").arg(t + 1).arg(board_.targets()[t]));
    }
    target_choice_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    target_choice_->setMinimumContentsLength(28);
    auto* place_label = new QLabel(QStringLiteral("Place the selected item &on:"), area);
    place_label->setBuddy(target_choice_);
    auto* place = new QPushButton(QStringLiteral("&Place"), area);
    place->setObjectName(QStringLiteral("place_button"));
    auto* back = new QPushButton(QStringLiteral("&Back to Items"), area);
    back->setObjectName(QStringLiteral("return_button"));
    auto* keyboard = new QHBoxLayout;
    keyboard->addWidget(place_label);
    keyboard->addWidget(target_choice_, 1);
    keyboard->addWidget(place);
    keyboard->addWidget(back);

    connect(place, &QPushButton::clicked, this, [this] { place_selected(target_choice_->currentIndex()); });
    connect(back, &QPushButton::clicked, this, [this] { place_selected(-1); });

    auto* layout = new QVBoxLayout;
    layout->addLayout(lists, 1);
    layout->addLayout(keyboard);
    return layout;
}

// Builds the single order list with Move Up and Move Down beside it. Its place is -1, like the
// item list.
QLayout* dnd_window::build_order_area(QWidget* area) {
    order_list_ = new dnd_list(-1, area);
    order_list_->setObjectName(QStringLiteral("order_list"));
    order_list_->setStyleSheet(list_style.arg(QStringLiteral("#eef4fc"), QStringLiteral("dashed")));
    watch(order_list_);
    auto* up = new QPushButton(QStringLiteral("Move &Up"), area);
    up->setObjectName(QStringLiteral("move_up_button"));
    auto* down = new QPushButton(QStringLiteral("Move &Down"), area);
    down->setObjectName(QStringLiteral("move_down_button"));
    auto* side = new QVBoxLayout;
    side->addWidget(up);
    side->addWidget(down);
    side->addStretch(1);
    connect(up, &QPushButton::clicked, this, [this] { move_selected(-1); });
    connect(down, &QPushButton::clicked, this, [this] { move_selected(1); });
    auto* layout = new QHBoxLayout;
    layout->addWidget(order_list_, 1);
    layout->addLayout(side);
    return layout;
}

void dnd_window::watch(dnd_list* list) {
    list->installEventFilter(this);
    // Queued: the drop handler clears and refills the lists, so it runs only after the list's
    // dropEvent has returned and no longer uses its entries.
    connect(list, &dnd_list::item_dropped, this, &dnd_window::dropped, Qt::QueuedConnection);
    // Selecting in one list clears every other list, so selected_item and the keys act on one item
    // at a time.
    connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
        if (list->selectedItems().isEmpty()) {
            return;
        }
        for (dnd_list* other : findChildren<dnd_list*>()) {
            if (other != list) {
                other->clearSelection();
            }
        }
    });
}

// Replaces a list's entries with the given item numbers. Each entry keeps its number under
// item_role. In order mode the numbers are positions in board_.order(), so an entry's number is
// also its row.
void dnd_window::fill(dnd_list* list, const std::vector<int>& items, bool numbered) {
    list->clear();
    int position = 0;
    for (int k : items) {
        const QString text = board_.mode() == dnd_mode::order ? board_.order()[k] : board_.items()[k];
        auto* entry =
            new QListWidgetItem(numbered ? QStringLiteral("%1.   %2").arg(++position).arg(text) : text, list);
        entry->setData(dnd_list::item_role, k);
    }
    if (list != item_list_ && list != order_list_) {
        // A target shows what it holds and room for one more.
        const int row = list->fontMetrics().lineSpacing() + 16;
        list->setFixedHeight(row * (int(items.size()) + 1) + 10);
    }
}

void dnd_window::rebuild() {
    if (board_.mode() == dnd_mode::order) {
        // The order list shows the board's order as it stands, numbered from 1. The entry in row k
        // carries k.
        std::vector<int> positions(std::size_t(board_.order().size()));
        for (int k = 0; k < int(positions.size()); ++k) {
            positions[std::size_t(k)] = k;
        }
        fill(order_list_, positions, true);
        progress_->clear();
        return;
    }
    // The item list shows what is on no target (-1); each target list shows what is on it.
    fill(item_list_, board_.items_on(-1), false);
    for (int t = 0; t < int(target_lists_.size()); ++t) {
        fill(target_lists_[std::size_t(t)], board_.items_on(t), false);
    }
    progress_->setText(
        QStringLiteral("%1 of %2 items placed").arg(board_.placed_count()).arg(board_.items().size()));
}

// The item number of the first selected entry found in any list, or -1 when nothing is selected.
int dnd_window::selected_item() const {
    for (const dnd_list* list : findChildren<dnd_list*>()) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        if (!selected.isEmpty()) {
            return selected.front()->data(dnd_list::item_role).toInt();
        }
    }
    return -1;
}

// Moves the selection and the focus to the list that now holds the item, so keyboard work goes on
// there after a rebuild.
void dnd_window::select_item(int item) {
    for (dnd_list* list : findChildren<dnd_list*>()) {
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(dnd_list::item_role).toInt() == item) {
                list->setCurrentRow(row);
                list->setFocus();
                return;
            }
        }
    }
}

// Does nothing in order mode or with no selection. A target of -1 sends the item back to the item
// list.
void dnd_window::place_selected(int target) {
    const int item = selected_item();
    if (item < 0 || board_.mode() != dnd_mode::match) {
        return;
    }
    // Read before place(), which changes the item's target.
    const bool from_items = board_.target_of(item) < 0;
    board_.place(item, target);
    rebuild();
    // From the list of items, the keyboard goes on with the next item to place.
    const std::vector<int> left = board_.items_on(-1);
    // So pressing number keys over and over places item after item; in every other case the moved
    // item stays selected.
    if (from_items && target >= 0 && !left.empty()) {
        select_item(left.front());
    } else {
        select_item(item);
    }
}

// Does nothing when the step would leave the list, such as moving row 0 up.
void dnd_window::move_selected(int step) {
    if (board_.mode() != dnd_mode::order) {
        return;
    }
    const int from = order_list_->currentRow();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= order_list_->count()) {
        return;
    }
    board_.move(from, to);
    rebuild();
    // The rebuild cleared the list, so the moved entry is selected again at its new row.
    order_list_->setCurrentRow(to);
}

void dnd_window::dropped(int item, int place, int row) {
    if (board_.mode() == dnd_mode::order) {
        // The drop row still counts the dragged entry where it was. When that entry sits above the
        // row, the final index is one less: position 0 dropped at row 3 goes to 2. The clamp keeps
        // the index inside the list.
        const int to = row > item ? row - 1 : row;
        board_.move(item, std::clamp(to, 0, int(board_.order().size()) - 1));
        rebuild();
        order_list_->setCurrentRow(std::clamp(to, 0, int(board_.order().size()) - 1));
        return;
    }
    // In match mode the item goes to the list it was dropped on; dropping on the item list gives
    // place -1.
    board_.place(item, place);
    rebuild();
    select_item(item);
}

bool dnd_window::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the dnd lists are handled here; everything else goes to the base class.
    if (event->type() != QEvent::KeyPress || !qobject_cast<dnd_list*>(watched)) {
        return submit_on_close::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (board_.mode() == dnd_mode::order) {
        // In order mode Ctrl+Up and Ctrl+Down are consumed, and other keys go on to the list.
        if (key->modifiers() & Qt::ControlModifier &&
            (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            move_selected(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        return false;
    }
    // Key 1 is target 0 and key 3 is target 2, so only the first nine targets have keys. A digit
    // with no target is still consumed, so the list does not use it to search.
    if (key->key() >= Qt::Key_1 && key->key() <= Qt::Key_9 && !(key->modifiers() & Qt::ControlModifier)) {
        const int target = key->key() - Qt::Key_1;
        if (target < int(target_lists_.size())) {
            place_selected(target);
        }
        return true;
    }
    if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
        place_selected(-1);
        return true;
    }
    return false;
}

void dnd_window::submit() {
    // Only match mode asks, and only while items are unplaced. Any answer but yes keeps the window
    // open with nothing written.
    if (board_.mode() == dnd_mode::match && board_.placed_count() < board_.items().size() &&
        services().dialogs().message(
            QStringLiteral("Not every item is placed yet. Submit your answer anyway?"), buttons::yes_no,
            windowTitle()) != answer::yes) {
        return;
    }
    submit_and_close();
}

QString dnd_window::write_result() {
    // Writes the board's solved state to out.ini in the program folder as the answer text.
    return companion::write_result_file(program_folder_, QStringLiteral("out.ini"),
                                        companion::answer_result_text(board_.solved()));
}

QString dnd_window::close_question() const {
    return QStringLiteral("Do you want to submit your answer before closing?");
}

std::unique_ptr<dnd_window> open_dnd(const QString& argument, const QString& program_folder) {
    const QString exercise = companion::exercise_of_argument(argument);
    dnd_reading reading;
    // Only digits may follow the part number, so only a plain number ever becomes part of the file
    // name under zeltodata/dnd.
    if (exercise.isEmpty()) {
        reading.problem =
            QStringLiteral("No exercise was named. Start the program with the part number, \"Q\" and "
                           "the exercise number, for example 61820Q101.");
    } else if (exercise.contains(QRegularExpression(QStringLiteral("[^0-9]")))) {
        reading.problem = QStringLiteral("\"%1\" is not an exercise number.").arg(exercise);
    } else {
        reading = read_dnd_file(find_file_any_case(program_folder + QStringLiteral("zeltodata/dnd"),
                                                   exercise + QStringLiteral(".dnd")));
    }
    // Both an argument problem and a file that cannot be read end here: the student is shown the
    // reason, a Failure answer is written to out.ini, and no window is returned.
    if (!reading.exercise) {
        companion::report_load_failure(
            window_title,
            QStringLiteral("The drag-and-drop exercise \"%1\" cannot be loaded.\n\n%2")
                .arg(argument.trimmed(), reading.problem),
            program_folder, QStringLiteral("out.ini"), companion::answer_result_text(false));
        return nullptr;
    }
    services().random().reseed_from_clock();
    return std::make_unique<dnd_window>(*reading.exercise, program_folder);
}

} // namespace zelto::dnd
