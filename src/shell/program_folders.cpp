#include "shell/program_folders.h"

namespace zelto {

program_folders_rec program_folders;

} // namespace zelto
