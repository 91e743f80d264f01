// F6: the TEXT tool, one line of text in one of the five fonts.
#pragma once

#include "shell/machine.h"

namespace dova {

void text_tool(Machine& machine);

}  // namespace dova
