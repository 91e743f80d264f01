// A failure of the program's own code as one line of `dova render`'s
// messages: the error trap's message and where it happened.
#pragma once

#include <string>

#include "platform/failure.h"

namespace dova {

inline std::string failure_text(const Failure& failure) {
    return std::string(error_message(failure.code())) + " (" + place_name(failure.place()) + ")";
}

}  // namespace dova
