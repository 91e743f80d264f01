/*
 * Keeps, for each curve pattern that has examples, a fixed list of value lines and hands one list
 * out as a span over it. The GEOM dialogue prints these lines one per row under its heading. The
 * arrays are constexpr with static storage, so a returned span stays valid for the whole run. The
 * lines are only shown and never parsed, so their spacing is free.
 */
#include "tools/geom_examples.h"

#include <array>

namespace dova {

namespace {

constexpr std::array<const char*, 5> involute_examples = {
    "radius=1,  points=35,  cycles=14", "radius=.5, points=46,  cycles=30",
    "radius=1,  points=60,  cycles=15", "radius=1,  points=120, cycles=15",
    "radius=1,  points=390, cycles=15",
};

// Each declared size has to equal the number of lines given. A larger size would leave null
// pointers at the end, and the printing loop would pass them on as lines.
constexpr std::array<const char*, 11> hypocycloid_examples = {
    "radius=5,  2nd radius=2,  points=4,   cycles=2",  "radius=30, 2nd radius=9,  points=15,  cycles=6",
    "radius=30, 2nd radius=9, points=15,  cycles=21",  "radius=30, 2nd radius=9,  points=29,  cycles=30",
    "radius=30, 2nd radius=9,  points=30,  cycles=21", "radius=30, 2nd radius=9,  points=35,  cycles=36",
    "radius=30, 2nd radius=9,  points=40,  cycles=33", "radius=30, 2nd radius=9,  points=40,  cycles=39",
    "radius=30, 2nd radius=9,  points=40,  cycles=51", "radius=30, 2nd radius=12, points=25,  cycles=18",
    "radius=49, 2nd radius=19, points=380, cycles=19",
};

constexpr std::array<const char*, 11> epicycloid_examples = {
    "radius=4,  2nd radius=3, points=14,  cycles=15",  "radius=4,  2nd radius=3, points=16,  cycles=21",
    "radius=4,  2nd radius=3,  points=20, cycles=9",   "radius=4,  2nd radius=3, points=32,  cycles=27",
    "radius=4,  2nd radius=3, points=52,  cycles=51",  "radius=5,  2nd radius=4, points=35,  cycles=64",
    "radius=10, 2nd radius=4,  points=15, cycles=8",   "radius=12, 2nd radius=11,points=24,  cycles=121",
    "radius=12, 2nd radius=11,points=35,  cycles=176", "radius=12, 2nd radius=11,points=36,  cycles=143",
    "radius=33, 2nd radius=8, points=320, cycles=8",
};

// Cycles here may be fractional, such as 0.5 or 4.5, because the cycles prompt takes any value
// above 0.
constexpr std::array<const char*, 11> rose_examples = {
    "radius=36, 2nd radius=5,   points=20,  cycles=0.5", "radius=37, 2nd radius=5,   points=25,  cycles=4",
    "radius=37, 2nd radius=5,   points=25,  cycles=6",   "radius=23, 2nd radius=5,   points=13,  cycles=2",
    "radius=36, 2nd radius=5,   points=20,  cycles=4.5", "radius=23, 2nd radius=5,   points=15,  cycles=2",
    "radius=63, 2nd radius=3,   points=90,  cycles=0.5", "radius=53, 2nd radius=0.5, points=90,  cycles=2.5",
    "radius=33, 2nd radius=0.3, points=180, cycles=10",  "radius=38, 2nd radius=7.5, points=90,  cycles=2",
    "radius=33, 2nd radius=7.5, points=120, cycles=2",
};

// These lines name amplitude and wavelength in place of the radii, as the sinusoid prompts do.
constexpr std::array<const char*, 4> sinusoid_examples = {
    "amplitude=50, wavelength=50, points=24,  cycles=6",
    "amplitude=10, wavelength=50, points=36,  cycles=6",
    "amplitude=49, wavelength=79, points=60,  cycles=2",
    "amplitude=99, wavelength=64, points=400, cycles=5",
};

}  // namespace

std::span<const char* const> geom_examples(Pattern pattern) {
    switch (pattern) {
        case Pattern::involute:
            return involute_examples;
        case Pattern::hypocycloid:
            return hypocycloid_examples;
        case Pattern::epicycloid:
            return epicycloid_examples;
        case Pattern::rose:
            return rose_examples;
        case Pattern::sinusoid:
            return sinusoid_examples;
        // The polygon and any other value land here. The empty span makes show_examples print
        // nothing, not even the heading.
        default:
            return {};
    }
}

}  // namespace dova
