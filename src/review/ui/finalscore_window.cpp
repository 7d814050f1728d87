// Placeholder: the results window is built by its own change.
#include "review/ui/finalscore_window.h"

#include "shell/ui/forms.h"

namespace zelto {

finalscore_window::finalscore_window(QWidget* parent) : QWidget(parent) { setObjectName(forms::finalscore); }
void finalscore_window::load() {}
void finalscore_window::save_history() {}
void finalscore_window::calc_list() {}

finalscore_window* load_finalscore_and_show() {
    forms::unload(forms::finalscore);
    auto* window = new finalscore_window;
    forms::set(forms::finalscore, window);
    window->load();
    window->show();
    return window;
}

} // namespace zelto
