// The error trap as one ordered table of rules. Each rule matches an error
// code (or any code) at a place (or any place), may beep, print a message on
// row 2, set the Esc flag or close all files, and then either names where the
// interrupted routine goes on or lets the next rule look at the failure. A
// failure no rule settles takes the fatal path.
#include "shell/error_trap.h"

#include <array>
#include <optional>

#include "shell/screen_switch.h"
#include "shell/title_screen.h"

namespace dova {

namespace {

constexpr int any_code = -1;
constexpr int message_row = 2;
constexpr int two_displays = 0;
constexpr int graphics_shown = 2;

constexpr const char* not_found_message = "graph file not found";
constexpr const char* bad_name_message = "Bad file name";
constexpr const char* printer_message = "Printer not ready";

enum class Then {
    resume,        // go on at the rule's continuation
    go_on,         // let the next rule look at the failure
    picture_save,  // the picture file could not be written: ask for its name again
};

struct Rule {
    int code = any_code;
    int other_code = any_code;     // a second code the rule also matches
    std::optional<Place> place{};  // empty: any place
    bool beep = false;
    const char* message = nullptr;
    bool set_esc_flag = false;
    bool close_files = false;
    Then then = Then::go_on;
    Resume resume = Resume::main_menu;

    bool matches(const Failure& failure) const {
        const bool code_matches = code == any_code || failure.code() == code ||
                                  (other_code != any_code && failure.code() == other_code);
        return code_matches && (!place || *place == failure.place());
    }
};

constexpr Rule resume_at(int code, Place place, Resume resume) {
    Rule rule;
    rule.code = code;
    rule.place = place;
    rule.then = Then::resume;
    rule.resume = resume;
    return rule;
}

constexpr Rule with_esc_flag(Rule rule) {
    rule.set_esc_flag = true;
    return rule;
}

constexpr Rule bad_name_at(Place place, Resume resume) {
    Rule rule = resume_at(code::bad_file_name, place, resume);
    rule.other_code = code::bad_file_number;
    return rule;
}

constexpr Rule announce(int code, int other_code, bool beep, const char* message) {
    Rule rule;
    rule.code = code;
    rule.other_code = other_code;
    rule.beep = beep;
    rule.message = message;
    return rule;
}

constexpr Rule picture_save_failed_on(int code, int other_code) {
    Rule rule;
    rule.code = code;
    rule.other_code = other_code;
    rule.place = Place::picture_save;
    rule.then = Then::picture_save;
    return rule;
}

constexpr Rule printer_not_ready() {
    Rule rule = announce(code::device_fault, code::out_of_paper, false, printer_message);
    rule.then = Then::resume;
    rule.resume = Resume::screen_print_end;
    return rule;
}

constexpr Rule plot_job_ends() {
    Rule rule = resume_at(code::file_not_found, Place::plot_next_file, Resume::main_menu);
    rule.close_files = true;
    return rule;
}

constexpr Rule handshake_ends() {
    Rule rule = resume_at(any_code, Place::type2_handshake, Resume::handshake_done);
    return rule;
}

// The tests in their order; the first rule that ends the search wins.
constexpr std::array rules = {
    // 1. An existing name at a rename.
    resume_at(code::file_already_exists, Place::editor_start_rename, Resume::recovery_open),
    resume_at(code::file_already_exists, Place::end_of_run_rename, Resume::replace_question),
    // 2. The end of a graph file while an object is read.
    with_esc_flag(resume_at(code::input_past_end, Place::object_read, Resume::object_read_end)),
    // 3. The working file already open at the first write.
    resume_at(code::file_already_open, Place::first_write, Resume::continue_writing),
    // 4. Files that need not exist, silently.
    resume_at(code::file_not_found, Place::editor_start_rename, Resume::recovery_open),
    resume_at(code::file_not_found, Place::recovery_open, Resume::function_key_menu),
    resume_at(code::file_not_found, Place::first_write, Resume::continue_writing),
    resume_at(code::file_not_found, Place::edit_cleanup, Resume::edit_tool_start),
    // 5. Files the user must be told about.
    resume_at(code::file_not_found, Place::library_check, Resume::library_prompt),
    resume_at(code::file_not_found, Place::list_open, Resume::no_graph_list),
    announce(code::file_not_found, any_code, true, not_found_message),
    resume_at(code::file_not_found, Place::input_file_open, Resume::input_file_prompt),
    with_esc_flag(resume_at(code::file_not_found, Place::listed_file_open, Resume::displayed_file_end)),
    plot_job_ends(),
    // 6. A beep for everything still open; names the file system refuses.
    announce(any_code, any_code, true, nullptr),
    picture_save_failed_on(code::bad_file_name, code::bad_file_number),
    announce(code::bad_file_name, code::bad_file_number, false, bad_name_message),
    bad_name_at(Place::input_file_open, Resume::input_file_prompt),
    bad_name_at(Place::end_of_run_rename, Resume::end_of_run_name_entry),
    bad_name_at(Place::list_open, Resume::list_name_prompt),
    with_esc_flag(bad_name_at(Place::listed_file_open, Resume::displayed_file_end)),
    // 7. The printer, anywhere; the type-2 handshake, whatever the code.
    printer_not_ready(),
    handshake_ends(),
    // 8. Too many files while the picture is saved.
    picture_save_failed_on(code::too_many_files, any_code),
};

void apply_effects(Machine& machine, const Rule& rule) {
    if (rule.beep) machine.display.beep();
    if (rule.message != nullptr) machine.display.print(rule.message);
    if (rule.set_esc_flag) machine.state.esc_flag = 1;
    if (rule.close_files) machine.files.close_all();
}

// 9. Back on the text screen (with one display, on a fresh title screen).
Resume ask_picture_name_again(Machine& machine) {
    if (machine.state.screen_state != two_displays) {
        if (machine.state.screen_state == graphics_shown) switch_screens(machine);
        show_title_screen(machine);
        machine.display.set_cursor(message_row, 1);
    }
    machine.display.print(bad_name_message);
    return Resume::picture_name_prompt;
}

[[noreturn]] void take_fatal_path(Machine& machine, const Failure& failure) {
    machine.display.clear_screen();
    throw FatalError{failure};
}

Resume run_rules(Machine& machine, const Failure& failure) {
    machine.display.set_cursor(message_row, 1);
    for (const Rule& rule : rules) {
        if (!rule.matches(failure)) continue;
        apply_effects(machine, rule);
        switch (rule.then) {
            case Then::resume:
                return rule.resume;
            case Then::picture_save:
                return ask_picture_name_again(machine);
            case Then::go_on:
                break;
        }
    }
    take_fatal_path(machine, failure);
}

}  // namespace

Resume error_trap(Machine& machine, const Failure& failure) {
    try {
        return run_rules(machine, failure);
    } catch (const Failure& second) {
        throw FatalError{second};
    }
}

void unexpected_resume(const Failure& failure) {
    throw FatalError{failure};
}

}  // namespace dova
