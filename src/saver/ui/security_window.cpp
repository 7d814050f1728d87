// Placeholder: the study saver and flash cards are built by their own change.
#include "saver/ui/security_window.h"

namespace zelto {
void open_study_saver() {}
void open_flash_cards() {}
} // namespace zelto
