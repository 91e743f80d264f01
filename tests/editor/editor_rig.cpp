/*
 * A test fixture around a machine set to data drive B and main option 1, with the bundled help
 * file copied onto drive A. Keys are queued from key-script text. `editor_session` or the
 * function-key menu then runs until it either returns, which means the run went back to the main
 * menu, or throws `ProgramEnd` because the queued keys ran out. Objects are written through the
 * same `write_object` a drawing tool uses, and `ellipse_record` spells out the exact text that
 * write produces, so tests can compare files on drive B byte for byte.
 */
#include "tests/editor/editor_rig.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "disk/bundled_diskette.h"
#include "editor/editor_session.h"
#include "graph/graph_file.h"
#include "platform/failure.h"
#include "platform/headless/cp437_unicode.h"
#include "platform/headless/key_script.h"

namespace dova::testing {

EditorRig::EditorRig() {
    state.data_drive = "B:";
    state.main_option = 1;
    for (const BundledFile& file : bundled_diskette()) {
        if (file.name == "DOVA.HLP") t.root.put_file('A', "DOVA.HLP", file.bytes);
    }
}

void EditorRig::keys(std::string_view script) {
    for (const ScriptStep& step : parse_key_script(script)) {
        // Script steps of any other kind are skipped; only key steps reach the input queue.
        if (step.kind == ScriptStep::Kind::key) t.input.press(step.key);
    }
}

// Only `ProgramEnd` is turned into false. Other exceptions, such as a `Failure`, pass on to the
// test.
static bool back_at_main_menu(void (*run)(Machine&), Machine& machine) {
    try {
        run(machine);
        return true;
    } catch (const ProgramEnd&) {
        return false;
    }
}

bool EditorRig::run_editor() {
    // The count is reset the way the main menu leaves it before option 1 starts.
    state.object_count = 0;
    return back_at_main_menu(editor_session, t.machine);
}

bool EditorRig::run_menu() {
    return back_at_main_menu(function_key_menu, t.machine);
}

void EditorRig::write_as_tool(int i) {
    state.current_object = {};
    state.current_object.kind = "E";
    state.current_object.scale_field = 4;
    state.current_object.width = 30;
    state.current_object.height = 20;
    // The origin (10 i, 20) and the other fields set here are the values `ellipse_record` writes
    // out. For example, i = 2 gives the record starting "E",0,20,20.
    state.chosen_point = {10 * i, 20};
    state.current_colour = 3;
    state.background_colour = 9;
    state.palette = 1;
    write_object(t.machine);
}

std::string EditorRig::row_utf8(int row) const {
    std::string out;
    for (char c : row_text(text(), row))
        append_cp437_as_utf8(out, static_cast<std::uint8_t>(c));
    // This trims trailing blanks. A row of only blanks gives npos + 1 = 0, so the whole row is
    // erased and the result is "".
    out.erase(out.find_last_not_of(' ') + 1);
    return out;
}

bool EditorRig::has(const std::string& name) const {
    return std::filesystem::exists(t.root.path() / "B" / name);
}

std::string EditorRig::drive_b() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(t.root.path() / "B"))
        names.push_back(entry.path().filename().string());
    // Names are sorted so that the list does not depend on directory iteration order.
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : " ") + name;
    return list;
}

std::string ellipse_record(int i) {
    return "\"E\",0," + std::to_string(10 * i) + ",20,3,4,0,0,30,20,0,9,1,0,0\r\n";
}

std::string ellipse_records(int count) {
    std::string records;
    for (int i = 0; i < count; ++i)
        records += ellipse_record(i);
    return records;
}

std::string drawing_record() {
    return "\"D\",1,100,40,2,4,0,0,30,20,1,9,1,0,0\r\n"
           "1,27,10\r\n"
           "\"\"\r\n"
           "\"BD10R20F10U20M-30,10\"\r\n";
}

}  // namespace dova::testing
