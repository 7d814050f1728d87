/*
 * Maps a step to a fade colour, clamping the step first. Fade-in step 800 gives white, fade-out
 * step 300 gives black, and fade-in step 300 gives (255, 44, 0).
 */
#include "saver/saver_fades.h"

#include <algorithm>

namespace zelto {

rgb fade_in_colour(int step) {
    step = std::clamp(step, 0, fade_in_steps - 1);
    if (step < 256) {
        return {step, 0, 0};
    }
    if (step < 512) {
        return {255, step - 256, 0};
    }
    return {255, 255, step - 512};
}

rgb fade_out_colour(int step) {
    const int v = 255 - std::clamp(step, 0, fade_out_steps - 1);
    return {v, v, v};
}

} // namespace zelto
