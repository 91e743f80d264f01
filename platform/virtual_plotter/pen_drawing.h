// What the pens of the virtual plotter did on paper: strokes in plotter
// units (y upwards) on a page of a given size, written out as SVG and PNG.
#pragma once

#include <filesystem>
#include <vector>

namespace dova {

struct PaperPoint {
    double x = 0;  // plotter units, y upwards
    double y = 0;
};

struct PenStroke {
    int pen = 1;
    std::vector<PaperPoint> points;  // a polyline drawn with the pen down
};

struct PenDrawing {
    double page_width = 0;   // plotter units
    double page_height = 0;  // plotter units
    double millimetres_per_unit = 0.025;
    std::vector<PenStroke> strokes;
};

// The ink colour of a pen as "#rrggbb" (pen 1 black, 2 red, 3 green, 4 blue, ...).
const char* pen_ink(int pen);

// Throws std::runtime_error ("cannot write FILE") when the file cannot be written.
void write_svg(const PenDrawing& drawing, const std::filesystem::path& file);

// A white picture width_px wide with the strokes drawn one pixel thick.
void write_drawing_png(const PenDrawing& drawing, const std::filesystem::path& file, int width_px = 1024);

}  // namespace dova
