// Helpers for the diskette tests: a test machine whose drive A holds the
// bundled library diskette, and small ways to look at what a shape draws.
#pragma once

#include <string>
#include <string_view>

#include "disk/builder/outline.h"
#include "tests/support/test_machine.h"

namespace dova::testing {

// The bytes of a bundled file; fails the test when it is missing.
std::string bundled_file(std::string_view name);

// A test machine with the bundled diskette on drive A, its configuration
// read as at start-up, and the graphics screen shown.
struct DisketteMachine : TestMachine {
    DisketteMachine();
};

// Where a shape string drawn on a clear screen from (x, y) at scale 4 sets
// pixels, and where it leaves the pen.
struct ShapeTrace {
    bool drew = false;
    diskette::Bounds pixels;  // valid when drew
    diskette::Point end;
};
ShapeTrace trace_shape(Display& display, std::string_view shape, int x, int y);

}  // namespace dova::testing
