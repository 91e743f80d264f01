// F3: saves the graphics screen as a screen picture file.
#pragma once

#include "shell/machine.h"

namespace dova {

void save_screen_picture(Machine& machine);

}  // namespace dova
