/*
 * Reads a TextGrid back as strings, rows and columns counted from 1, with unwritten (zero) cells
 * shown as spaces.
 */
#include "tests/support/text_grid.h"

namespace dova::testing {

std::string row_text(const TextGrid& grid, int row) {
    return text_at(grid, row, 1, grid.width);
}

std::string row_trimmed(const TextGrid& grid, int row) {
    std::string text = row_text(grid, row);
    // On an all-blank row find_last_not_of gives npos, npos + 1 wraps to 0, and the whole string
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string text_at(const TextGrid& grid, int row, int column, int length) {
    std::string text;
    // Stops at grid.width, so a span past the right edge comes back shorter.
    for (int c = column; c < column + length && c <= grid.width; ++c) {
        const auto ch = grid.chars[static_cast<std::size_t>(text_cell(row, c))];
        text.push_back(ch == 0 ? ' ' : static_cast<char>(ch));  // a never-written cell shows blank
    }
    return text;
}

bool grid_blank(const TextGrid& grid) {
    for (int row = 1; row <= text_rows; ++row) {
        if (!row_trimmed(grid, row).empty()) return false;
    }
    return true;
}

}  // namespace dova::testing
