#include "edit/edit_tool.h"

namespace dova {

// Not built yet: the function key returns to the function-key menu at once.
void edit_objects(Machine&) {}

}  // namespace dova
