#include "tools/lines_tool.h"

namespace dova {

void lines_tool(Machine&) {}

}  // namespace dova
