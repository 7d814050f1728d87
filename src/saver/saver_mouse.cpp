/*
 * Decides whether a mouse report ends the show; last_mouse is updated only when the report is
 * ignored, so a slow drift is measured from each newly recorded position.
 */
#include "saver/saver_mouse.h"

#include <cstdlib>

namespace zelto {

bool mouse_move_ends_show(twip_point& last_mouse, twip_point now) {
    const bool first_report = last_mouse.x == 0 && last_mouse.y == 0;
    const bool still = std::abs(now.x - last_mouse.x) < 5 && std::abs(now.y - last_mouse.y) < 5;
    if (first_report || still) {
        last_mouse = now;
        return false;
    }
    return true;
}

} // namespace zelto
