// The SYMBOLS tool: a group of the library file, then a symbol from the
// group's numbered list, placed at twice its stored size by the placement
// step. The library file stays open from the first group chosen until the
// tool ends, and a group's index is read only when another group is chosen.
#include "tools/symbols_tool.h"

#include <array>
#include <optional>
#include <string>

#include "edit/placement_step.h"
#include "editor/tool_title.h"
#include "graph/current_object.h"
#include "platform/decimal_text.h"
#include "shell/line_entry.h"
#include "shell/title_screen.h"
#include "tools/answer_field.h"
#include "tools/library_file.h"

namespace dova {

namespace {

constexpr int prompt_row = 3;
constexpr int group_column = 23;
constexpr int symbol_column = 24;
constexpr int menu_row = 5;
constexpr int list_row = 5;
constexpr int symbol_scale = 8;  // twice the stored outline
constexpr int no_group = 0;

constexpr std::array<const char*, library_group_count> group_menu = {
    "1. Greek, zodiac, music, mathematics",
    "2. icons, signs",
    "3. animals",
    "4. equipments, vehicles",
    "5. miscellaneous pictures",
    "6. flowchart symbols",
};

void print_at(Display& display, int row, const std::string& text) {
    display.set_cursor(row, 1);
    display.print(text);
}

// A number from 1 to largest typed at (prompt_row, column); nothing for Esc.
std::optional<int> ask_number(Machine& machine, int column, int length, int largest) {
    for (;;) {
        if (!read_answer_at(machine, prompt_row, column, length)) return std::nullopt;
        const std::optional<int> number = rounded_answer(numeric_value(machine.state.entered_text));
        if (number && *number >= 1 && *number <= largest) return number;
        machine.display.beep();
    }
}

std::optional<int> ask_group(Machine& machine) {
    show_title_screen(machine);
    print_at(machine.display, prompt_row, "Enter a group number:");
    for (std::size_t i = 0; i < group_menu.size(); ++i)
        print_at(machine.display, menu_row + static_cast<int>(i), group_menu[i]);
    return ask_number(machine, group_column, 1, library_group_count);
}

// Entries of 16 characters one after another, five to a row: the number
// right-aligned in two columns, ". ", the 10-character name and two blanks.
std::string symbol_list(const GroupIndex& index) {
    std::string list;
    for (int i = 1; i <= index.symbol_count; ++i) {
        const std::string number = decimal_text(i);
        list += number.substr(number.size() - 2) + ". " + index.names[static_cast<std::size_t>(i - 1)] + "  ";
    }
    return list;
}

std::optional<int> ask_symbol(Machine& machine) {
    const GroupIndex& index = machine.state.group_index;
    show_title_screen(machine);
    print_at(machine.display, prompt_row, "Enter a symbol number:");
    print_at(machine.display, list_row, symbol_list(index));
    return ask_number(machine, symbol_column, 2, index.symbol_count);
}

void make_symbol_object(Machine& machine, int group, int number) {
    ProgramState& state = machine.state;
    CurrentObject& object = state.current_object;
    const std::size_t k = static_cast<std::size_t>(number - 1);
    const SymbolOutline outline = read_symbol(machine.files, state.group_index, number - 1);
    object.kind = std::to_string(group);
    object.symbol_name = state.group_index.names[k];
    object.strings[0].clear();
    for (std::size_t i = 0; i < outline.strings.size(); ++i)
        object.strings[i + 1] = outline.strings[i];
    object.string_count = static_cast<int>(outline.strings.size());
    object.width = outline.width;
    object.height = outline.height;
    object.scale_field = symbol_scale;
}

// Symbols of one group until Esc at the symbol prompt.
void place_symbols(Machine& machine, int group) {
    for (;;) {
        const std::optional<int> number = ask_symbol(machine);
        if (!number) return;
        make_symbol_object(machine, group, *number);
        placement_step(machine);
        announce_tool(machine, "SYMBOLS");
    }
}

}  // namespace

void symbols_tool(Machine& machine) {
    ProgramState& state = machine.state;
    int loaded_group = no_group;
    state.current_tool = tool::symbols;
    announce_tool(machine, "SYMBOLS");
    for (;;) {
        const std::optional<int> group = ask_group(machine);
        if (!group) break;
        if (loaded_group == no_group) open_library(machine.files);
        if (*group != loaded_group) {
            load_group_index(machine.files, state.group_table, *group, state.group_index);
            loaded_group = *group;
        }
        place_symbols(machine, *group);
    }
    close_library(machine.files);
    clear_tool_title(machine);
}

}  // namespace dova
