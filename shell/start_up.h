// What happens from the program's start until the main menu is shown.
#pragma once

#include "shell/machine.h"

namespace dova {

// Reads the joystick's rest position, decides between one and two displays,
// shows the title picture until a key is pressed, makes sure the library
// diskette is present and reads the configuration. False when the user ended
// the program at the library prompt.
bool start_up(Machine& machine);

}  // namespace dova
