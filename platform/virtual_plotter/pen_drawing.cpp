#include "platform/virtual_plotter/pen_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>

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

// Points are rounded to hundredths of a unit; the path's relative moves are
// differences of rounded points, so rounding never adds up along a stroke.
long long hundredths(double units) {
    return std::llround(units * 100);
}

// 3825 -> "38.25", -50 -> "-0.5", 1200 -> "12".
void append_hundredths(std::string& text, long long value) {
    if (value < 0) text += '-';
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), magnitude / 100);
    text.append(digits, end);
    const unsigned fraction = static_cast<unsigned>(magnitude % 100);
    if (fraction == 0) return;
    text += '.';
    text += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) text += static_cast<char>('0' + fraction % 10);
}

// The <path> elements of a drawing. Strokes of one pen in a row share a
// path, one subpath each: "M x y" to the path's first point (y downwards, as
// SVG has it), "m dx dy" to the first point of each later stroke, and
// "l dx dy ..." through the rest of a stroke. A stroke whose moves all round
// to nothing is a dot, "l0 0", which the round line caps show.
class SvgPathWriter {
public:
    SvgPathWriter(std::ostream& out, double page_height, double stroke_width)
        : out_(out), page_height_(page_height) {
        std::ostringstream width;
        width << stroke_width;
        stroke_width_ = width.str();
    }

    void add(int pen, std::span<const PaperPoint> points) {
        if (points.empty()) return;
        const long long x = hundredths(points[0].x);
        const long long y = hundredths(page_height_ - points[0].y);
        if (!path_open_ || pen != pen_ || path_bytes_ >= longest_path) {
            close_path();
            open_path(pen);
            command('M');
            number(x);
            number(y);
        } else {
            command('m');
            number(x - x_);
            number(y - y_);
        }
        x_ = x;
        y_ = y;
        command('l');
        bool moved = false;
        for (const PaperPoint& point : points.subspan(1))
            moved = line_to(hundredths(point.x), hundredths(page_height_ - point.y)) || moved;
        if (!moved) {
            number(0);
            number(0);
        }
        if (text_.size() >= 1 << 16) flush();
    }

    void finish() {
        close_path();
        flush();
    }

private:
    static constexpr std::size_t longest_path = 1 << 18;  // bytes of path data before a new path starts

    bool line_to(long long x, long long y) {
        if (x == x_ && y == y_) return false;
        number(x - x_);
        number(y - y_);
        x_ = x;
        y_ = y;
        return true;
    }

    void open_path(int pen) {
        text_ += "<path fill=\"none\" stroke=\"";
        text_ += pen_ink(pen);
        text_ += "\" stroke-width=\"" + stroke_width_ +
                 "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"";
        path_open_ = true;
        pen_ = pen;
        path_bytes_ = 0;
    }

    void close_path() {
        if (!path_open_) return;
        text_ += "\"/>\n";
        path_open_ = false;
    }

    void command(char letter) {
        text_ += letter;
        ++path_bytes_;
        after_command_ = true;
    }

    // Numbers after the first of a command are set apart by a blank, unless
    // a minus sign does it.
    void number(long long value) {
        const std::size_t before = text_.size();
        if (!after_command_ && value >= 0) text_ += ' ';
        append_hundredths(text_, value);
        path_bytes_ += text_.size() - before;
        after_command_ = false;
    }

    void flush() {
        out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
        text_.clear();
    }

    std::ostream& out_;
    double page_height_;
    std::string stroke_width_;
    std::string text_;
    bool path_open_ = false;
    int pen_ = 0;
    std::size_t path_bytes_ = 0;
    bool after_command_ = false;
    long long x_ = 0;  // the pen's place, in hundredths of a unit, y downwards
    long long y_ = 0;
};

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
    SvgPathWriter paths(out, h, 0.3 / drawing.millimetres_per_unit);
    for (const PenStroke& stroke : drawing.strokes)
        paths.add(stroke.pen, drawing.points_of(stroke));
    paths.finish();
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
        const std::span<const PaperPoint> points = drawing.points_of(stroke);
        // A stroke of one point is a dot: a line from the point to itself.
        for (std::size_t i = points.size() > 1 ? 1 : 0; i < points.size(); ++i) {
            const PaperPoint& a = points[i == 0 ? 0 : i - 1];
            const PaperPoint& b = points[i];
            raster.line(to_pixel(a.x * pixels_per_unit),
                        to_pixel((drawing.page_height - a.y) * pixels_per_unit),
                        to_pixel(b.x * pixels_per_unit),
                        to_pixel((drawing.page_height - b.y) * pixels_per_unit), ink);
        }
    }
    write_png(file, width_px, height_px, raster.rgb());
}

}  // namespace dova
