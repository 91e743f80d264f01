/*
 * Shows the help file's pages in turn, opening it as file 2 with one reader for all pages, so each
 * page continues where the last stopped, 21 items a page. After each page it waits for an entry;
 * Esc stops at once, and the file is closed either way.
 */
#include "editor/help_pages.h"

#include <string>

#include "shell/line_entry.h"
#include "shell/title_screen.h"
#include "tools/item_reader.h"

namespace dova {

namespace {

constexpr int help_file_number = 2;
constexpr std::size_t max_help_item_length = 255;

void show_page(Machine& machine, ItemReader& reader) {
    show_title_screen(machine);
    for (int item = 0; item < help_items_per_page; ++item) {
        std::string text = reader.read_string();
        if (text.size() > max_help_item_length) text.resize(max_help_item_length);
        machine.display.print(text, true);
    }
}

}  // namespace

void show_help_pages(Machine& machine) {
    ProgramState& state = machine.state;
    machine.files.open(help_file_number, help_file_name, FileMode::input);
    // A one-character entry limit, so the wait after each page needs only Enter or Esc.
    state.entry_limit = 1;
    ItemReader reader(machine.files, help_file_number);
    for (int page = 1; page <= help_page_count; ++page) {
        state.help_page = page;
        show_page(machine, reader);
        line_entry(machine);
        if (state.esc_flag != 0) break;
    }
    machine.files.close(help_file_number);
}

}  // namespace dova
