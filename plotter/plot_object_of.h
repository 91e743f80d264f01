// The current graph object as the plotter translators take it.
#pragma once

#include "plotter/plot_object.h"
#include "shell/program_state.h"

namespace dova {

// Kind, origin (the chosen point), colour (the current colour), scale,
// extents, font and strings 0..string count of the current object.
PlotObject plot_object_of(const ProgramState& state);

}  // namespace dova
