#pragma once

namespace zelto {

// From now on, once a set-up window has been painted and the program is idle, the
// browser engine is prepared for the question window: one hidden view that has
// loaded the question page's priming file and its prefix. The start window, the study
// saver and the start-up messages never start it.
void warm_up_browser_after_setup_window();

} // namespace zelto
