// The prompt for an input graph file, opened for reading as file 2.
#pragma once

#include "shell/machine.h"

namespace dova {

// File number of the input graph file.
inline constexpr int input_graph_file_number = 2;

// Prompts "Enter input graph file name: " (at row 5 in main option 2) until a
// name is typed, then opens data drive + name + ".GRF" as file 2, keeps the name
// in state.input_file_name and sets the current tool to 0. A missing file or a
// bad name is reported through the error trap and asked again. Esc returns with
// state.esc_flag set and nothing opened.
void ask_for_input_graph_file(Machine& machine);

// The same after showing the title screen.
void ask_for_input_graph_file_with_title(Machine& machine);

}  // namespace dova
