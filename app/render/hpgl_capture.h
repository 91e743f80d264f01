// The HP-GL a plot job sends for one graph file, kept as a clean HP-GL file
// for other plotter software: the job as main option 2 runs it for a plotter
// of type 3 (no initialisation), horizontal output and the default pen
// velocity, with every block handshake (BEL CR) left out and the pen-change
// prompts answered at once.
#pragma once

#include <string>
#include <string_view>

#include "app/render/graph_objects.h"
#include "shell/machine.h"

namespace dova {

struct CapturedHpgl {
    ObjectsRead read;
    // The instructions, each line ended by CR as the link sends it: "VS",
    // the objects, and "SPPA0,0" "SP" when the file was read whole.
    std::string hpgl;
};

// Plots data drive + name + ".GRF" as the first job of a run would (pen
// holder 2 not yet asked for).
CapturedHpgl capture_hpgl(Machine& machine, std::string_view name);

}  // namespace dova
