#pragma once

namespace zelto {

struct twip_point {
    int x = 0;
    int y = 0;
};

// A mouse report over the study saver's panel. The first report after the start
// (last_mouse still at (0, 0)) and any report less than 5 twips from the last one in
// both directions only records the position; any larger move ends the show.
// Returns true when the show ends.
bool mouse_move_ends_show(twip_point& last_mouse, twip_point now);

} // namespace zelto
