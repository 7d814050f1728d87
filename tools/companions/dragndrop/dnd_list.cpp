/*
 * A list widget that carries exercise items by their number. A drag packs the current item's
 * number, as decimal text, under the list's own MIME type. On a drop the list only reads that
 * number back, works out the row under the pointer and emits item_dropped with its place. The list
 * never adds or removes entries itself.
 */
#include "dnd_list.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>

namespace zelto::dnd {

const QString dnd_list::mime_type = QStringLiteral("application/x-zelto-dnd-item");

dnd_list::dnd_list(int place, QWidget* parent) : QListWidget(parent), place_(place) {
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setSpacing(2);
}

// The offered actions are ignored: every drag is a move, shown with a snapshot of the item's own
// rectangle and held at its centre.
void dnd_list::startDrag(Qt::DropActions) {
    QListWidgetItem* item = currentItem();
    if (!item) {
        return;
    }
    auto* data = new QMimeData;
    data->setData(mime_type, QByteArray::number(item->data(item_role).toInt()));
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    const QRect area = visualItemRect(item);
    drag->setPixmap(viewport()->grab(area));
    drag->setHotSpot(QPoint(area.width() / 2, area.height() / 2));
    drag->exec(Qt::MoveAction);
}

void dnd_list::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags made by these lists are accepted, so drops from other programs or other views are
    // refused.
    if (event->mimeData()->hasFormat(mime_type)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void dnd_list::dragMoveEvent(QDragMoveEvent* event) {
    // Accepting again on every move keeps the cursor showing that a drop is allowed as the pointer
    // crosses the list.
    if (event->mimeData()->hasFormat(mime_type)) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void dnd_list::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasFormat(mime_type)) {
        event->ignore();
        return;
    }
    // A payload whose text is not a whole number is refused.
    bool ok = false;
    const int item = event->mimeData()->data(mime_type).toInt(&ok);
    if (!ok) {
        event->ignore();
        return;
    }
    // A pointer below the middle of a row means after it: over row 2 in its lower half gives row
    // 3. Empty space below the last row gives count().
    const QModelIndex at = indexAt(event->position().toPoint());
    int row = at.isValid() ? at.row() : count();
    if (at.isValid() && event->position().y() > visualRect(at).center().y()) {
        ++row;
    }
    event->setDropAction(Qt::CopyAction); // the window rebuilds the lists; nothing is removed here
    event->accept();
    emit item_dropped(item, place_, row);
}

} // namespace zelto::dnd
