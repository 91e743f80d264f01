// Main option 4: graph files, or the graph files a graph list names, drawn on
// the graphics screen one after another, each waiting for Enter (next), Esc
// (back to the main menu) or F2 (print the picture).
#pragma once

#include <string_view>

#include "shell/machine.h"

namespace dova {

// Asks for a name; NAME.GFL on the data drive is taken as a graph list, and
// without it NAME.GRF is shown alone. Returns to the main menu with the text
// screen shown.
void display_graph_files(Machine& machine);

enum class DisplayedFile {
    drawn,             // every object read and drawn
    not_opened,        // missing file or bad name, reported on row 2
    incorrect_record,  // drawing stopped at a damaged record; no message
};

// Draws data drive + name + ".GRF" on the graphics screen as it stands (the
// caller clears it first), every object completed and drawn in file order.
// Sets the Esc flag unless the file was drawn completely.
DisplayedFile draw_graph_file(Machine& machine, std::string_view name);

}  // namespace dova
