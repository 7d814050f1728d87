/*
 * Moves category entries between two lists by appending each entry's text to the target and
 * deleting the item from the source.
 */
#include "setup/ui/list_moves.h"

#include "shell/error_log.h"

#include <QListWidget>

namespace zelto {

void move_selected_entries(QListWidget* from, QListWidget* to) {
    int k = 0;
    // k advances only past unselected entries, because taking an item shifts the next one into
    // slot k.
    while (k < from->count()) {
        QListWidgetItem* entry = from->item(k);
        if (entry->isSelected()) {
            ignore_failure([&] { to->addItem(entry->text()); });
            delete from->takeItem(k); // the next entry moves into place
        } else {
            ++k;
        }
    }
}

// Always taking item 0 keeps the original order at the end of the target list.
void move_all_entries(QListWidget* from, QListWidget* to) {
    while (from->count() > 0) {
        to->addItem(from->item(0)->text());
        delete from->takeItem(0);
    }
}

} // namespace zelto
