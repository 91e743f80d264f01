#include "tools/text_tool.h"

namespace dova {

// Not built yet: the function key returns to the function-key menu at once.
void text_tool(Machine&) {}

}  // namespace dova
