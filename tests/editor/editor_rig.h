// A machine in main option 1 for the editor's tests: data drive B, the help
// file of the bundled diskette on drive A, keys from key-script text, and
// small graph objects whose records are spelled out here byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/support/test_machine.h"
#include "tests/support/text_grid.h"

namespace dova::testing {

struct EditorRig {
    TestMachine t;
    ProgramState& state = t.state;

    EditorRig();

    // Queues the keys of a key script ("{Esc}PIC{Enter}").
    void keys(std::string_view script);
    // Main option 1 from the main menu (object count 0). True when it went
    // back to the main menu, false when the keys ran out first.
    bool run_editor();
    // The function-key menu of a run already going; same result.
    bool run_menu();

    // As a drawing tool does after W: ellipse object i written to the working file.
    void write_as_tool(int i);

    const TextGrid& text() const { return t.adapter.colour.text; }
    // A row of the text screen as UTF-8, the box characters included.
    std::string row_utf8(int row) const;

    void put(const std::string& name, std::string_view bytes) const { t.root.put_file('B', name, bytes); }
    std::string file(const std::string& name) const { return t.root.read_file('B', name); }
    bool has(const std::string& name) const;
    // The names of the files on drive B, sorted, blank-separated.
    std::string drive_b() const;
};

// Names a parameterised case after the `name` field of its parameter.
struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& case_info) const {
        return case_info.param.name;
    }
};

// The record of ellipse object i (origin (10 i, 20), 30 x 20, colour 3,
// background 9, palette 1, made before any font was loaded).
std::string ellipse_record(int i);
// Records 0 to count - 1 one after another.
std::string ellipse_records(int count);
// A drawing object with one paint point and an outline string.
std::string drawing_record();

}  // namespace dova::testing
