/*
 * Reads the objects of one graph file in a loop, hands each to the caller's callback and reports
 * in an ObjectsRead how far it got.
 */
#include "app/render/graph_objects.h"

#include <string>

#include "graph/graph_file.h"
#include "graph/graph_list.h"
#include "platform/failure.h"
#include "shell/error_trap.h"

namespace dova {

ObjectsRead read_graph_objects(Machine& machine, std::string_view name, const std::function<void()>& each) {
    DosFiles& files = machine.files;
    ObjectsRead read;
    try {
        const std::string file_name = graph_file_name(machine.state, name);
        at_place(Place::listed_file_open, [&] { files.open(input_file_number, file_name, FileMode::input); });
    } catch (const Failure& failure) {
        // An open failure goes to the error trap, which must answer with the display option's
        // file-end resume; a half-opened file is closed and the result stays unopened.
        if (error_trap(machine, failure) != Resume::displayed_file_end) unexpected_resume(failure);
        if (files.is_open(input_file_number)) files.close(input_file_number);
        return read;
    }
    read.opened = true;
    machine.state.esc_flag = 0;
    // The end test comes after each read, so an opened file always gets at least one read_object
    // call.
    do {
        read_object(machine);
        // read_object reports a record it cannot take through esc_flag, cleared above; that object
        // is neither handed on nor counted.
        if (machine.state.esc_flag != 0) {
            read.damaged = true;
            break;
        }
        each();
        ++read.count;
    } while (!files.at_end(input_file_number));
    files.close(input_file_number);
    return read;
}

}  // namespace dova
