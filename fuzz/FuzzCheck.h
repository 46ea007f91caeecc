#pragma once
// Invariant check for fuzz targets: a violation stops the run with a message
// that names the broken condition, so libFuzzer saves the input.
#include <cstdio>
#include <cstdlib>

#define REQUIRE(cond)                                                                  \
    do {                                                                               \
        if (!(cond)) {                                                                 \
            std::fprintf(stderr, "invariant failed: %s (line %d)\n", #cond, __LINE__); \
            std::abort();                                                              \
        }                                                                              \
    } while (0)
