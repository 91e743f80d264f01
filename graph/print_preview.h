// A preview of what a dot-matrix graphics printer puts on paper for a printer
// byte stream, for users without such a printer.
//
// The printer model is the one the screen print talks to: single-density bit
// images at 60 dots an inch across, 8 pins at 72 an inch down, a printable
// area of 8 x 11 inches (480 x 792 dots), 10 characters an inch for tab stops.
// Understood commands: ESC "A" n (line spacing n/72 inch, pending), ESC "2"
// (the pending spacing takes effect), ESC "D" n1 ... 0 (tab stops in
// character columns counted from 0 at the left edge), tab, ESC "K" n1 n2
// (n1 + 256 x n2 bit-image columns, bit 7 at the top pin), CR, LF and FF.
// Any other byte is an error. Bit-image columns past the right edge are lost;
// a line feed past the bottom of a page goes on at the top of the next one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace dova {

inline constexpr int printer_dots_per_inch_across = 60;
inline constexpr int printer_dots_per_inch_down = 72;
inline constexpr int printer_page_width_dots = 8 * printer_dots_per_inch_across;
inline constexpr int printer_page_height_dots = 11 * printer_dots_per_inch_down;

// One sheet as a grid of dot positions, row by row; true where a dot was struck.
struct PrintedPage {
    std::vector<bool> dots = std::vector<bool>(
        static_cast<std::size_t>(printer_page_width_dots * printer_page_height_dots), false);

    bool dot(int x, int y) const { return dots[static_cast<std::size_t>(y * printer_page_width_dots + x)]; }
    void strike(int x, int y) { dots[static_cast<std::size_t>(y * printer_page_width_dots + x)] = true; }
};

// A stream the preview cannot follow: an unknown byte or a command cut off.
class PrinterStreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sheets a stream prints: one per form feed, and one more for marks or
// paper movement after the last form feed. for_each_printed_page hands each
// sheet to sink as it comes off the printer, keeping only the one being
// printed, and returns their number; print_pages keeps them all.
using PageSink = std::function<void(const PrintedPage&)>;
int for_each_printed_page(std::string_view stream, const PageSink& sink);
std::vector<PrintedPage> print_pages(std::string_view stream);

// The page as an RGB picture at 360 pixels an inch: each dot a black block of
// 6 x 5 pixels on white paper, so the picture keeps the paper's proportions.
inline constexpr int preview_px_per_dot_across = 6;
inline constexpr int preview_px_per_dot_down = 5;
inline constexpr int preview_width_px = printer_page_width_dots * preview_px_per_dot_across;
inline constexpr int preview_height_px = printer_page_height_dots * preview_px_per_dot_down;
std::vector<std::uint8_t> page_picture(const PrintedPage& page);

// Where the preview goes when no output is named.
inline constexpr const char* default_preview_output = "page.png";

// `dova print-preview STREAM -o OUT.png`: one page is written to OUT.png;
// several pages to OUT-1.png, OUT-2.png, ... Prints the names written; returns
// 0, or 1 after a one-line error on stderr.
int print_preview_command(const std::filesystem::path& stream, const std::filesystem::path& out_png);

// OUT.png for a single page, OUT-<n>.png (n from 1) when there are several.
std::filesystem::path numbered_output(const std::filesystem::path& out_png, int number, int count);

}  // namespace dova
