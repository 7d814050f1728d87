#pragma once

#include <QString>

// The exhibit and diagram viewers: one modeless window each, reused for every file.
namespace zelto {

// Shows the viewer and navigates it to the file (a full path: data_folder + name).
void show_exhibit_viewer(const QString& file);
void show_diagram_viewer(const QString& file);

// Unloads both viewers.
void close_viewers();

} // namespace zelto
