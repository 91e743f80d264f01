/*
 * Writes the running tool and object count into the window title as a display status; clearing
 * sends an empty status.
 */
#include "editor/tool_title.h"

#include <string>

namespace dova {

void announce_tool(Machine& machine, std::string_view tool_name) {
    const int count = machine.state.object_count;
    std::string title(tool_name);
    // A count of 1 gives "LINES - 1 object"; 0 gives "LINES - 0 objects".
    title += " - " + std::to_string(count) + (count == 1 ? " object" : " objects");
    machine.display.events().status(title);
}

void clear_tool_title(Machine& machine) {
    machine.display.events().status("");
}

}  // namespace dova
