// The running program: start-up, the main menu and its five options, and the
// fatal path of the error trap.
#pragma once

#include <array>
#include <functional>

#include "shell/machine.h"

namespace dova {

// Main options 1..5; an empty entry comes straight back to the main menu.
using MainOption = std::function<void(Machine&)>;
using MainOptions = std::array<MainOption, 6>;  // index 0 unused

// Runs until the user ends the program (returns 0) or the error trap takes the
// fatal path (reports on the screen and on stderr, returns 1). A ProgramEnd
// thrown by a device (window closed, key script used up) passes through.
int run_program(Machine& machine, const MainOptions& options);

}  // namespace dova
