// The five main options wired to the subsystems that carry them out.
#pragma once

#include "shell/program.h"

namespace dova {

MainOptions main_options();

}  // namespace dova
