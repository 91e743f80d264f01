// Main option 2: draws the objects of one graph file, or of two graph files
// side by side, on the configured pen plotter.
#pragma once

#include "shell/machine.h"

namespace dova {

// Asks for the orientation, the graph file(s) and the pen velocity, opens the
// plotter link, sends every object in the plotter's language, asks for pen
// changes where the plotter has too few pens, and parks the pen. Returns to
// the main menu when done, on Esc, on a damaged graph file, and when the user
// breaks off a wait on the link with Ctrl+Break (all files closed). Plotter
// type 0 returns at once.
void plot_job(Machine& machine);

}  // namespace dova
