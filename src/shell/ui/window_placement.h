#pragma once

#include "shell/settings.h"

#include <QString>

class QWidget;

namespace zelto {

// Puts a window where the student left it for this exam (part_number): its
// remembered size and position when they are still on a screen, centred on the screen
// otherwise, as on the first run. From then on the window's place is remembered
// whenever it is hidden or closed after it was shown. key: one of the place_ settings.
// True when the window went back to its remembered place, false when it was centred.
bool place_window(QWidget* window, setting key, const QString& part_number);

} // namespace zelto
