/*
 * Builds a test machine whose drive A holds every bundled file, then reads the configuration and
 * shows the graphics screen, in that order. trace_shape clears the screen, draws a shape string
 * from a given start, then scans every pixel to record where the drawing landed and where the pen
 * stopped.
 */
#include "tests/disk/diskette_machine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "disk/bundled_diskette.h"
#include "shell/configuration_record.h"
#include "tools/shape_interpreter.h"

namespace dova::testing {

// Looks for an exact name match. A missing file records a failure that does not stop the test and
// returns an empty string, so the caller carries on.
std::string bundled_file(std::string_view name) {
    for (const BundledFile& file : bundled_diskette()) {
        if (file.name == name) return std::string(file.bytes);
    }
    ADD_FAILURE() << "the bundled diskette has no " << name;
    return {};
}

DisketteMachine::DisketteMachine() {
    for (const BundledFile& file : bundled_diskette())
        root.put_file('A', std::string(file.name), file.bytes);
    read_configuration(machine);
    display.select_graphics_screen();
}

ShapeTrace trace_shape(Display& display, std::string_view shape, int x, int y) {
    display.clear_screen();
    // The prefix sets colour and scale 4 and moves the pen to (x, y) before the caller's shape
    // runs.
    draw_shape(display, "C3S4BM" + std::to_string(x) + "," + std::to_string(y) + std::string(shape));
    ShapeTrace trace;
    trace.end = {display.adapter().pen.x, display.adapter().pen.y};
    for (int py = 0; py < screen_height_px; ++py) {
        for (int px = 0; px < screen_width_px; ++px) {
            // Only lit pixels count, because the screen was cleared before the shape was drawn.
            if (display.pixel(px, py) == 0) continue;
            // The first lit pixel seeds all four bounds, so min and max never start from the
            // default Bounds values.
            if (!trace.drew) {
                trace.pixels = {px, py, px, py};
                trace.drew = true;
            }
            trace.pixels.min_x = std::min(trace.pixels.min_x, px);
            trace.pixels.max_x = std::max(trace.pixels.max_x, px);
            trace.pixels.min_y = std::min(trace.pixels.min_y, py);
            trace.pixels.max_y = std::max(trace.pixels.max_y, py);
        }
    }
    return trace;
}

}  // namespace dova::testing
