#pragma once

class QWidget;

namespace zelto {

// The study saver (full screen) and the flash cards share the window "Security".
void open_study_saver();
void open_flash_cards();

} // namespace zelto
