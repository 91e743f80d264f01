#include "graph/read_objects.h"

namespace dova {

// Not built yet: the function key returns to the function-key menu at once.
void read_objects_from_file(Machine&) {}

}  // namespace dova
