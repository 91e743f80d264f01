#include "graph/picture_save.h"

namespace dova {

// Not built yet: the function key returns to the function-key menu at once.
void save_screen_picture(Machine&) {}

}  // namespace dova
