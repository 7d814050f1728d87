#pragma once

#include <QListWidget>

// A list of exercise items that items are dragged from and dropped onto: the
// list of items to place, one target, or the list to put in order. The list only
// reports what the student did (item_dropped); the window moves the item.
namespace zelto::dnd {

class dnd_list : public QListWidget {
    Q_OBJECT
  public:
    static constexpr int item_role = Qt::UserRole; // the item's number on the board
    static const QString mime_type;

    // `place` is the target number, or -1 for the list of items and the order list.
    dnd_list(int place, QWidget* parent = nullptr);
    int place() const { return place_; }

  signals:
    // An item was dropped here; `row` is where in the list it was dropped (the end: count()).
    void item_dropped(int item, int place, int row);

  protected:
    void startDrag(Qt::DropActions actions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    int place_;
};

} // namespace zelto::dnd
