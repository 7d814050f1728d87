#pragma once

#include "dnd_board.h"
#include "dnd_exercise.h"
#include "submit_on_close.h"

#include <memory>
#include <vector>

class QComboBox;
class QLayout;
class QLabel;

// The drag-and-drop player's window. Match: the items on the left, the targets on
// the right; an item is dragged onto a target, or selected and sent there with the
// target's number key (or the "Place on" choice); Delete sends it back. Order: one
// list, reordered by dragging or with Ctrl+Up / Ctrl+Down. Submit writes
// result=Success or result=Failure to section "Answer" of "out.ini" in the program folder.
namespace zelto::dnd {

class dnd_list;

class dnd_window : public companion::submit_on_close {
    Q_OBJECT
  public:
    dnd_window(const dnd_exercise& exercise, QString program_folder, QWidget* parent = nullptr);

    dnd_board& board() { return board_; }
    dnd_list* item_list() const { return item_list_; }
    dnd_list* target_list(int target) const { return target_lists_[std::size_t(target)]; }

    // The selected item onto a target (-1: back to the items).
    void place_selected(int target);
    // The selected item of the order list one place up (-1) or down (+1).
    void move_selected(int step);
    // Asks first when items are still unplaced, then writes the result and closes.
    void submit();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString write_result() override;
    QString close_question() const override;

  private:
    QLayout* build_match_area(QWidget* area);
    QLayout* build_order_area(QWidget* area);
    void rebuild();
    void fill(dnd_list* list, const std::vector<int>& items, bool numbered);
    void dropped(int item, int place, int row);
    void select_item(int item);
    int selected_item() const;
    void watch(dnd_list* list);

    dnd_board board_;
    QString program_folder_;
    dnd_list* item_list_ = nullptr;
    std::vector<dnd_list*> target_lists_;
    dnd_list* order_list_ = nullptr;
    QComboBox* target_choice_ = nullptr;
    QLabel* progress_ = nullptr;
};

// The window for the command-line argument "<part number>Q<exercise number>", or
// nothing when the exercise cannot be loaded (the student is told and a Failure
// result is written).
std::unique_ptr<dnd_window> open_dnd(const QString& argument, const QString& program_folder);

} // namespace zelto::dnd
