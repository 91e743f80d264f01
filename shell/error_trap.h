// The program's one error trap. A routine that runs guarded operations
// catches Failure, hands it to error_trap(), and continues at the point the
// trap names. The trap prints its message on row 2 and beeps as the (code,
// place) table says; when no continuation applies it takes the fatal path by
// throwing FatalError, which run_program reports and ends the program with.
#pragma once

#include "platform/failure.h"
#include "shell/machine.h"

namespace dova {

// Where the interrupted routine goes on.
enum class Resume {
    recovery_open,          // editor start: open the recovery file
    replace_question,       // end of an editing run: ask whether to replace the file
    object_read_end,        // object reader: Esc flag set, end of file; return to caller
    continue_writing,       // object writer: go on writing the object
    function_key_menu,      // editor start: close file 2, show the function-key menu
    edit_tool_start,        // EDIT tool starts over
    library_prompt,         // start-up: ask for the library diskette
    no_graph_list,          // display: list count 0, the name is a single graph file
    input_file_prompt,      // ask for input graph file, from its step 1
    displayed_file_end,     // display: Esc flag set, this graph file is finished
    main_menu,              // plot job: close all files, back to the main menu
    end_of_run_name_entry,  // end of an editing run: type the name again
    list_name_prompt,       // display: ask for the file name again
    screen_print_end,       // screen print: close the printer and return
    handshake_done,         // type-2 handshake ends as if the reply had come
    picture_name_prompt,    // F3: ask for the picture file name again
};

// The fatal path: the program ends with the failure's standard message.
struct FatalError {
    Failure failure;
};

// Decides what a failure means, shows what the user must see, and returns the
// continuation; throws FatalError for the fatal path (also for a second
// failure while the trap itself runs).
Resume error_trap(Machine& machine, const Failure& failure);

// For a routine that got a continuation it does not own: ends the program.
[[noreturn]] void unexpected_resume(const Failure& failure);

}  // namespace dova
