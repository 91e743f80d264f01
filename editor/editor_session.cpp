/*
 * Enters the function-key menu unless the first start in a program run, which sets a flag and
 * offers recovery, returns false.
 */
#include "editor/editor_session.h"

#include "editor/recovery.h"

namespace dova {

bool start_editing_once(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.editor_started_flag != 0) return true;
    state.editor_started_flag = 1;
    return offer_recovery(machine);
}

void editor_session(Machine& machine) {
    if (start_editing_once(machine)) function_key_menu(machine);
}

}  // namespace dova
