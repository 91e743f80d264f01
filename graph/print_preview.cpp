/*
 * Interprets a printer byte stream with a Printer state machine. It walks the bytes once and moves
 * a head, counted in dots, over a PrintedPage. It hands each finished sheet to a sink at a form
 * feed, at a line feed past the bottom, or at the end of the stream. for_each_printed_page and
 * print_pages run that machine, and page_picture scales a sheet to an RGB raster.
 * print_preview_command reads a file, runs the machine once to count pages and again to write
 * numbered PNGs.
 */
#include "graph/print_preview.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "platform/png_writer.h"

namespace dova {

namespace {

// 60 / 10 gives 6 dots for each character column.
constexpr int dots_per_character = printer_dots_per_inch_across / 10;  // 10 characters an inch
// 72 / 6 gives 12 dots, a sixth of an inch.
constexpr int default_line_spacing_dots = printer_dots_per_inch_down / 6;
constexpr int default_tab_every_characters = 8;
constexpr int pins = 8;
constexpr char esc = 27;

std::string describe_byte(std::size_t offset, unsigned char byte) {
    return "unsupported printer byte " + std::to_string(byte) + " at offset " + std::to_string(offset);
}

// The printer's state while it works through a stream.
class Printer {
public:
    Printer(std::string_view stream, const PageSink& sink) : stream_(stream), sink_(sink) {
        // The default stops fall every 8 columns: 48, 96, ..., 432 dots. Column 80 would be 480
        // dots, the right edge, so it is not kept.
        for (int column = default_tab_every_characters; column * dots_per_character < printer_page_width_dots;
             column += default_tab_every_characters) {
            tab_stops_dots_.push_back(column * dots_per_character);
        }
    }

    int run() {
        while (position_ < stream_.size())
            take_byte();
        // A trailing sheet is emitted only when something happened since the last eject, so a
        // stream ending in FF gives no blank extra page.
        if (page_used_) eject();
        // An empty stream, or one holding only CR, tabs and settings, prints nothing and is an
        // error.
        if (pages_ == 0) throw PrinterStreamError("the stream prints no page");
        return pages_;
    }

private:
    // Every byte is read through here, so a stream cut short reports which command it cut.
    unsigned char next(const char* what) {
        if (position_ >= stream_.size()) {
            throw PrinterStreamError(std::string("stream ends inside ") + what);
        }
        return static_cast<unsigned char>(stream_[position_++]);
    }

    void take_byte() {
        // The offset is taken before reading, so error messages point at the command's first byte.
        const std::size_t offset = position_;
        const unsigned char byte = next("a command");
        switch (byte) {
            // A carriage return only moves the head back to the left edge; the paper does not
            // move.
            case '\r':
                head_x_ = 0;
                break;
            case '\n':
                line_feed();
                break;
            case '\f':
                eject();
                break;
            case '\t':
                tab();
                break;
            case esc:
                escape(offset);
                break;
            default:
                throw PrinterStreamError(describe_byte(offset, byte));
        }
    }

    void escape(std::size_t offset) {
        const unsigned char command = next("an ESC command");
        switch (command) {
            case 'A':
                // The spacing is only stored; ESC 2 applies it. ESC A 8 then ESC 2 gives 8-dot
                // lines, exactly the 8 pins.
                pending_spacing_dots_ = next("ESC A");
                break;
            case '2':
                line_spacing_dots_ = pending_spacing_dots_;
                break;
            case 'D':
                set_tab_stops();
                break;
            case 'K':
                bit_image();
                break;
            default:
                throw PrinterStreamError("unsupported printer command ESC " + std::to_string(command) +
                                         " at offset " + std::to_string(offset));
        }
    }

    void set_tab_stops() {
        tab_stops_dots_.clear();
        // The list runs to a 0 byte; a stream ending before that 0 throws.
        for (unsigned char column = next("ESC D"); column != 0; column = next("ESC D")) {
            tab_stops_dots_.push_back(column * dots_per_character);
        }
        // Sorting lets tab search the stops even when the stream lists them out of order.
        std::sort(tab_stops_dots_.begin(), tab_stops_dots_.end());
    }

    void tab() {
        // upper_bound finds the first stop strictly right of the head. A head already on a stop
        // goes on to the next one, and with no stop further right the head stays put.
        const auto stop = std::upper_bound(tab_stops_dots_.begin(), tab_stops_dots_.end(), head_x_);
        if (stop != tab_stops_dots_.end()) head_x_ = std::min(*stop, printer_page_width_dots);
    }

    void bit_image() {
        const int low = next("ESC K");
        const int high = next("ESC K");
        // For example, n1 = 144 and n2 = 1 give 400 columns. Each column moves the head one dot,
        // even past the edge, so all the data bytes are consumed.
        for (int count = low + 256 * high; count > 0; --count) {
            strike_column(next("bit-image data"));
            ++head_x_;
        }
    }

    void strike_column(unsigned char pins_fired) {
        // A column past the right edge neither marks dots nor counts as use of the page.
        if (head_x_ >= printer_page_width_dots) return;
        for (int pin = 0; pin < pins; ++pin) {
            const int y = head_y_ + pin;
            // Bit 7 (0x80) fires the top pin at head_y_ and bit 0 the pin 7 dots below; dots below
            // the bottom edge are dropped.
            if ((pins_fired & (0x80 >> pin)) != 0 && y < printer_page_height_dots) page_.strike(head_x_, y);
        }
        page_used_ = true;
    }

    void line_feed() {
        head_y_ += line_spacing_dots_;
        page_used_ = true;
        if (head_y_ >= printer_page_height_dots) {
            // The overshoot carries to the next sheet. From 780 with 12-dot spacing the head
            // reaches 792, carries 0 and leaves the new sheet unused. From 790 with 10-dot spacing
            // it reaches 800, carries 8 and marks the new sheet used.
            const int carried_dots = head_y_ - printer_page_height_dots;
            eject();
            head_y_ = carried_dots;
            page_used_ = carried_dots > 0;
        }
    }

    void eject() {
        sink_(page_);
        ++pages_;
        // The sink sees the sheet before it is replaced by a blank one, so a sink that keeps
        // sheets must copy them, as print_pages does.
        page_ = PrintedPage{};
        page_used_ = false;
        head_x_ = 0;
        head_y_ = 0;
    }

    std::string_view stream_;
    const PageSink& sink_;
    std::size_t position_ = 0;
    int pages_ = 0;
    PrintedPage page_;
    bool page_used_ = false;  // something struck, or the paper moved, since the last eject
    int head_x_ = 0;          // dots from the left edge
    int head_y_ = 0;          // dots from the top of the sheet
    int line_spacing_dots_ = default_line_spacing_dots;
    int pending_spacing_dots_ = default_line_spacing_dots;
    std::vector<int> tab_stops_dots_;
};

std::string read_stream(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PrinterStreamError("cannot read the file");
    // Binary mode keeps CR, LF and other bytes exactly as the printer would receive them.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int for_each_printed_page(std::string_view stream, const PageSink& sink) {
    return Printer(stream, sink).run();
}

std::vector<PrintedPage> print_pages(std::string_view stream) {
    std::vector<PrintedPage> pages;
    for_each_printed_page(stream, [&pages](const PrintedPage& page) { pages.push_back(page); });
    return pages;
}

std::vector<std::uint8_t> page_picture(const PrintedPage& page) {
    // Every byte starts at 255, giving white paper.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(preview_width_px) * preview_height_px * 3, 255);
    for (int y_px = 0; y_px < preview_height_px; ++y_px) {
        for (int x_px = 0; x_px < preview_width_px; ++x_px) {
            // Integer division maps pixels to dots: pixels 0 to 5 across and 0 to 4 down all show
            // dot (0, 0).
            if (!page.dot(x_px / preview_px_per_dot_across, y_px / preview_px_per_dot_down)) continue;
            const auto at = (static_cast<std::size_t>(y_px) * preview_width_px + x_px) * 3;
            rgb[at] = rgb[at + 1] = rgb[at + 2] = 0;
        }
    }
    return rgb;
}

std::filesystem::path numbered_output(const std::filesystem::path& out_png, int number, int count) {
    // A single page keeps the given name; otherwise page 2 of OUT.png goes to OUT-2.png.
    if (count == 1) return out_png;
    std::filesystem::path numbered = out_png;
    numbered.replace_filename(out_png.stem().string() + "-" + std::to_string(number) +
                              out_png.extension().string());
    return numbered;
}

int print_preview_command(const std::filesystem::path& stream, const std::filesystem::path& out_png) {
    try {
        // A first pass finds the number of pages and any error before a page is
        // written; the second writes the pages one at a time.
        const std::string bytes = read_stream(stream);
        // This counting pass drops every sheet. A bad stream therefore throws before any PNG is
        // written, and numbered_output gets the total it needs.
        const int count = for_each_printed_page(bytes, [](const PrintedPage&) {});
        int number = 0;
        for_each_printed_page(bytes, [&](const PrintedPage& page) {
            const std::filesystem::path name = numbered_output(out_png, ++number, count);
            write_png(name, preview_width_px, preview_height_px, page_picture(page));
            std::cout << name.string() << '\n';
        });
        return 0;
    } catch (const PrinterStreamError& error) {
        std::cerr << "dova print-preview: " << stream.string() << ": " << error.what() << '\n';
    } catch (const std::exception& error) {
        std::cerr << "dova print-preview: " << error.what() << '\n';
    }
    return 1;
}

}  // namespace dova
