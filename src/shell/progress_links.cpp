/*
 * Holds two function-local static hooks that main() fills; an empty one throws
 * std::bad_function_call if called.
 */
#include "shell/progress_links.h"

namespace zelto {

std::function<void()>& quiz_finished_link() {
    static std::function<void()> link;
    return link;
}

std::function<void(QWidget* owner)>& progress_window_link() {
    static std::function<void(QWidget*)> link;
    return link;
}

} // namespace zelto
