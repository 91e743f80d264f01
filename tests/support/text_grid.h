// Reading back what a text grid shows, for tests that check rows and columns.
#pragma once

#include <string>

#include "platform/adapter.h"

namespace dova::testing {

// The text of one row of a grid, all its columns.
std::string row_text(const TextGrid& grid, int row);
// The same without trailing blanks.
std::string row_trimmed(const TextGrid& grid, int row);
// The text from (row, column) on, `length` characters.
std::string text_at(const TextGrid& grid, int row, int column, int length);
bool grid_blank(const TextGrid& grid);

}  // namespace dova::testing
