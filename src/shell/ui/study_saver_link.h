#pragma once

#include <functional>

namespace zelto {

// Opens the study saver window in study-saver mode; empty while this build has no
// study saver. main() sets it.
std::function<void()>& study_saver_link();

} // namespace zelto
