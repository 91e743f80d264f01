// The error code an operation fails with, 0 when it does not fail.
#pragma once

#include "platform/failure.h"

namespace dova::testing {

template <class Op>
int failure_code(Op&& op) {
    try {
        op();
    } catch (const Failure& failure) {
        return failure.code();
    }
    return 0;
}

}  // namespace dova::testing
