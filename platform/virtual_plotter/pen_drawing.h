// What the pens of the virtual plotter did on paper: strokes in plotter
// units (y upwards) on a page of a given size, written out as SVG and PNG.
//
// The points of all strokes sit in one array, eight bytes each, and a stroke
// is a pen and a run of that array, so a drawing takes memory in proportion
// to the moves its pens drew and nothing per stroke beyond its run.
#pragma once

#include <cstddef>
#include <filesystem>
#include <span>
#include <vector>

namespace dova {

struct PaperPoint {
    float x = 0;  // plotter units, y upwards
    float y = 0;
};

struct PenStroke {
    int pen = 1;
    std::size_t first = 0;  // index of the stroke's first point in PenDrawing::points
    std::size_t count = 0;  // a polyline through these points, drawn with the pen down
};

struct PenDrawing {
    double page_width = 0;   // plotter units
    double page_height = 0;  // plotter units
    double millimetres_per_unit = 0.025;
    std::vector<PenStroke> strokes;
    std::vector<PaperPoint> points;

    std::span<const PaperPoint> points_of(const PenStroke& stroke) const {
        return std::span<const PaperPoint>(points).subspan(stroke.first, stroke.count);
    }
};

// The ink colour of a pen as "#rrggbb" (pen 1 black, 2 red, 3 green, 4 blue, ...).
const char* pen_ink(int pen);

// The strokes of one pen in a row make one <path>, a subpath each: absolute
// coordinates for the path's first point, relative ones after it, in
// hundredths of a unit, with moves that round to nothing left out.
// Throws std::runtime_error ("cannot write FILE") when the file cannot be written.
void write_svg(const PenDrawing& drawing, const std::filesystem::path& file);

// A white picture width_px wide with the strokes drawn one pixel thick.
void write_drawing_png(const PenDrawing& drawing, const std::filesystem::path& file, int width_px = 1024);

}  // namespace dova
