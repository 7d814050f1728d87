/*
 * Holds one process-wide callback slot, created empty on first use and handed out by reference to
 * whoever sets or calls it.
 */
#include "shell/ui/study_saver_link.h"

namespace zelto {

std::function<void()>& study_saver_link() {
    static std::function<void()> link;
    return link;
}

} // namespace zelto
