// Placeholder: the exhibit and diagram viewers are built by their own change.
#include "review/ui/viewers.h"

#include "shell/ui/forms.h"

namespace zelto {

void show_exhibit_viewer(const QString&) {}
void show_diagram_viewer(const QString&) {}

void close_viewers() {
    forms::unload(forms::diagram);
    forms::unload(forms::exhibit);
}

} // namespace zelto
