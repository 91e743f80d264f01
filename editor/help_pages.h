// F1 of the function-key menu: two pages of help text from DOVA.HLP on the
// library diskette.
#pragma once

#include "shell/machine.h"

namespace dova {

inline constexpr const char* help_file_name = "DOVA.HLP";
inline constexpr int help_items_per_page = 21;
inline constexpr int help_page_count = 2;

// Shows page 1 and page 2, each item of the help file on its own row from
// row 3, and waits for Enter after each; Esc ends the pages at once. A
// missing help file or one with fewer than 42 items ends the program.
void show_help_pages(Machine& machine);

}  // namespace dova
