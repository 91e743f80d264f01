// The window title while a drawing tool runs: the tool and the object count.
#pragma once

#include <string_view>

#include "shell/machine.h"

namespace dova {

// "LINES - 3 objects" in the window title (a front end without a title ignores it).
void announce_tool(Machine& machine, std::string_view tool_name);

// Takes the tool's name out of the title again.
void clear_tool_title(Machine& machine);

}  // namespace dova
