// Main option 5: the questions about the user's equipment.
#pragma once

#include "shell/machine.h"

namespace dova {

// Asks for the data drive, printer, joystick, light pen and plotter type; each
// answer is in force at once, and the configuration record is rewritten only
// after all five. Esc at any question returns to the main menu.
void device_configuration_dialog(Machine& machine);

}  // namespace dova
