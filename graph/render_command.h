// `dova render NAME -o OUT.png [--root DIR]`: a graph file, or each graph file
// of a graph list, drawn without a window exactly as main option 4 shows it
// (on a clear screen, symbols from the library file, texts from the fonts,
// screen colours carried from file to file) and saved in its real colours.
#pragma once

#include <filesystem>
#include <string_view>

namespace dova {

// root holds the drive folders A..D; the library and fonts come from drive A.
// name is "[D:]NAME[.GRF|.GFL]": without a drive the data drive of the
// configuration record is used, without an extension NAME.GFL is tried before
// NAME.GRF as option 4 does. One graph file gives OUT.png; a list gives
// OUT-1.png, OUT-2.png, ... numbered by the item's place in the list (a list
// of one item gives OUT.png). Pictures cut short by a damaged record are
// written and warned about; listed files that cannot be opened are reported
// and skipped. Prints the names written; returns 0 when every file was drawn,
// else 1, with one-line errors on stderr.
int render_command(const std::filesystem::path& root, std::string_view name,
                   const std::filesystem::path& out_png);

}  // namespace dova
