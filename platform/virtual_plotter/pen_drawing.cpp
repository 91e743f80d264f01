#include "platform/virtual_plotter/pen_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "platform/png_writer.h"

namespace dova {

namespace {

constexpr const char* inks[] = {"#000000", "#d01010", "#108030", "#1030d0",
                                "#b010b0", "#a05000", "#e08000", "#10a0b0"};

struct Rgb {
    std::uint8_t r, g, b;
};

Rgb ink_rgb(int pen) {
    const unsigned value = static_cast<unsigned>(std::stoul(pen_ink(pen) + 1, nullptr, 16));
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

class Raster {
public:
    Raster(int width_px, int height_px)
        : width_px_(width_px), height_px_(height_px), rgb_(3 * width_px * height_px, 255) {}

    void line(int x0, int y0, int x1, int y1, Rgb ink) {
        const int dx = std::abs(x1 - x0);
        const int dy = -std::abs(y1 - y0);
        const int sx = x0 < x1 ? 1 : -1;
        const int sy = y0 < y1 ? 1 : -1;
        int error = dx + dy;
        for (;;) {
            set(x0, y0, ink);
            if (x0 == x1 && y0 == y1) return;
            const int doubled = 2 * error;
            if (doubled >= dy) {
                error += dy;
                x0 += sx;
            }
            if (doubled <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    const std::vector<std::uint8_t>& rgb() const { return rgb_; }

private:
    void set(int x, int y, Rgb ink) {
        if (x < 0 || y < 0 || x >= width_px_ || y >= height_px_) return;
        std::uint8_t* pixel = &rgb_[3 * (static_cast<std::size_t>(y) * width_px_ + x)];
        pixel[0] = ink.r;
        pixel[1] = ink.g;
        pixel[2] = ink.b;
    }
    int width_px_;
    int height_px_;
    std::vector<std::uint8_t> rgb_;
};

// Pixel coordinates can be far off the page for odd input; keep them sane.
int to_pixel(double value) {
    return static_cast<int>(std::lround(std::clamp(value, -1.0e5, 1.0e5)));
}

}  // namespace

const char* pen_ink(int pen) {
    if (pen < 1) return "#c0c0c0";
    return inks[(pen - 1) % static_cast<int>(std::size(inks))];
}

void write_svg(const PenDrawing& drawing, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const double w = drawing.page_width;
    const double h = drawing.page_height;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w * drawing.millimetres_per_unit
        << "mm\" height=\"" << h * drawing.millimetres_per_unit << "mm\" viewBox=\"0 0 " << w << ' ' << h
        << "\">\n"
        << "<rect width=\"" << w << "\" height=\"" << h << "\" fill=\"white\"/>\n";
    const double stroke_width = 0.3 / drawing.millimetres_per_unit;
    for (const PenStroke& stroke : drawing.strokes) {
        // One path per stroke: a move to its first point, lines through the rest.
        out << "<path fill=\"none\" stroke=\"" << pen_ink(stroke.pen) << "\" stroke-width=\"" << stroke_width
            << "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"";
        const char* command = "M";
        for (const PaperPoint& point : stroke.points) {
            out << command << point.x << ',' << h - point.y;
            command = " L";
        }
        out << "\"/>\n";
    }
    out << "</svg>\n";
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

void write_drawing_png(const PenDrawing& drawing, const std::filesystem::path& file, int width_px) {
    if (drawing.page_width <= 0 || drawing.page_height <= 0) return;
    const double pixels_per_unit = width_px / drawing.page_width;
    const int height_px = std::max(1, static_cast<int>(std::lround(drawing.page_height * pixels_per_unit)));
    Raster raster(width_px, height_px);
    for (const PenStroke& stroke : drawing.strokes) {
        const Rgb ink = ink_rgb(stroke.pen);
        for (std::size_t i = 1; i < stroke.points.size(); ++i) {
            const PaperPoint& a = stroke.points[i - 1];
            const PaperPoint& b = stroke.points[i];
            raster.line(to_pixel(a.x * pixels_per_unit),
                        to_pixel((drawing.page_height - a.y) * pixels_per_unit),
                        to_pixel(b.x * pixels_per_unit),
                        to_pixel((drawing.page_height - b.y) * pixels_per_unit), ink);
        }
    }
    write_png(file, width_px, height_px, raster.rgb());
}

}  // namespace dova
