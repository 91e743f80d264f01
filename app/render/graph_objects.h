// The objects of one graph file, read one after another as main option 4
// reads them, each handed to the caller (drawn, or plotted).
#pragma once

#include <functional>
#include <string_view>

#include "shell/machine.h"

namespace dova {

struct ObjectsRead {
    bool opened = false;   // false: missing file or bad name (the error trap's display-option case)
    int count = 0;         // objects read whole and handed on
    bool damaged = false;  // reading stopped at a record the reader could not take

    // Nothing in the file could be read as a graph object.
    bool not_a_graph_file() const { return opened && count == 0; }
};

// Opens data drive + name + ".GRF" as the input graph file, reads every
// object (completed as the display option completes it) and calls `each`
// after each one. Closes the file again.
ObjectsRead read_graph_objects(Machine& machine, std::string_view name, const std::function<void()>& each);

}  // namespace dova
