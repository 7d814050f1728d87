/*
 * Builds question orders as tables indexed from 1, with index 0 left at zero; the shuffle starts
 * from the identity order and leaves positions past count untouched.
 */
#include "saver/show_order.h"

#include "shell/services.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zelto {

show_order_table identity_show_order() {
    show_order_table order{};
    for (int i = 1; i <= question_slots; ++i) {
        order[i] = static_cast<int16>(i);
    }
    return order;
}

show_order_table shuffled_show_order(int count, random_source& random) {
    show_order_table order = identity_show_order();
    count = std::clamp(count, 0, question_slots);
    for (int i = 1; i <= count; ++i) {
        // The min keeps j within 1..count if a draw reaches 1; e.g. count 4 and r 0.6 give j =
        // floor(2.4) + 1 = 3.
        const int j = std::min(count, static_cast<int>(std::floor(count * random.next())) + 1);
        std::swap(order[i], order[j]);
    }
    return order;
}

} // namespace zelto
