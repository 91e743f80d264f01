/*
 * Builds the unattended machine over the drives of the root and sets its program state as main
 * option 4 starts drawing.
 */
#include "app/render/render_machine.h"

#include "shell/configuration_record.h"
#include "shell/screen_switch.h"
#include "tools/library_file.h"

namespace dova {

namespace {

constexpr int display_option = 4;
constexpr int start_up_background_colour = 9;
constexpr int start_up_palette = 0;

}  // namespace

RenderMachine::RenderMachine(const std::filesystem::path& root, const std::string& data_drive)
    : files(root, 'A') {
    // The configuration is read only when the library file exists, and before the data drive is
    // set, so a typed drive wins over the record's.
    if (files.exists(library_file_name)) read_configuration(machine);
    if (!data_drive.empty()) state.data_drive = data_drive;
    state.main_option = display_option;
    state.screen_state = 1;
    state.background_colour = start_up_background_colour;
    state.palette = start_up_palette;
    state.current_tool = 0;
    switch_screens(machine);
}

}  // namespace dova
