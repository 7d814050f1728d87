// Placeholder: the screen-saver registration is built by its own change.
#include "saver/saver_install.h"

namespace zelto {

void install_study_saver() {}

} // namespace zelto
