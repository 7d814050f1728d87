#pragma once

#include <cstdio>
#include <cstdlib>

// A property the input broke: print it and stop, so that libFuzzer keeps the input.
inline void fuzz_check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}
