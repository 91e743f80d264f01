#include "editor/editor_session.h"

#include "editor/recovery.h"

namespace dova {

void editor_session(Machine& machine) {
    ProgramState& state = machine.state;
    if (state.editor_started_flag == 0) {
        state.editor_started_flag = 1;
        if (!offer_recovery(machine)) return;
    }
    function_key_menu(machine);
}

}  // namespace dova
