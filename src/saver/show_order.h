#pragma once

#include "content/records.h"

#include <array>

namespace zelto {

class random_source;

// The order in which the study saver and the flash cards show the questions:
// positions 1..1000 holding slot numbers.
using show_order_table = std::array<int16, question_slots + 1>;

// show_order(i) = i for every position.
show_order_table identity_show_order();

// The identity order with its first `count` positions shuffled: for i = 1..count
// draw r, let j = floor(count * r) + 1 and swap positions i and j.
show_order_table shuffled_show_order(int count, random_source& random);

} // namespace zelto
