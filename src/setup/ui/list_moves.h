#pragma once

class QListWidget;

namespace zelto {

// Moves the selected entries to the end of the other list, in their order; the
// others keep theirs.
void move_selected_entries(QListWidget* from, QListWidget* to);

// Moves every entry, first to last, to the end of the other list.
void move_all_entries(QListWidget* from, QListWidget* to);

} // namespace zelto
