/*
 * Builds the output files of a run from an adapter. It writes the shown text grid as UTF-8 rows,
 * the colour graphics memory as raw bytes, and a PNG of the rendered displays. Each is passed to
 * write_host_file or write_png.
 */
#include "platform/headless/dumps.h"

#include <string_view>

#include "platform/headless/cp437_unicode.h"
#include "platform/host_file.h"
#include "platform/png_writer.h"
#include "platform/render.h"

namespace dova {

std::string text_dump(const Adapter& adapter) {
    const TextGrid& text = shown_text(adapter);
    // Any grid width other than 40 is dumped as 80 columns.
    const int columns = text.width == 40 ? 40 : 80;
    std::string out;
    for (int row = 1; row <= text_rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            // The loops pass a 1-based row and column to text_cell, which gives the index into
            // chars. Each code becomes one UTF-8 character.
            append_cp437_as_utf8(out, text.chars[static_cast<std::size_t>(text_cell(row, column))]);
        }
        out += '\n';
    }
    return out;
}

void write_text_dump(const std::filesystem::path& file, const Adapter& adapter) {
    write_host_file(file, text_dump(adapter));
}

void write_vram_dump(const std::filesystem::path& file, const Adapter& adapter) {
    const GraphicsMemory& memory = adapter.colour.memory;
    // The memory bytes are written as they are, with no header or size.
    write_host_file(file, std::string_view(reinterpret_cast<const char*>(memory.data()), memory.size()));
}

void write_screenshot(const std::filesystem::path& file, const Adapter& adapter) {
    const RgbImage image = render_displays(adapter);
    write_png(file, image.width_px, image.height_px, image.rgb);
}

}  // namespace dova
