#include "app/main_options.h"

#include "graph/display_option.h"
#include "plotter/plot_job.h"
#include "shell/device_configuration.h"

namespace dova {

// Options 1 (the editor) and 3 (digitising) are not built yet: an empty entry
// comes straight back to the main menu.
MainOptions main_options() {
    MainOptions options;
    options[2] = plot_job;
    options[4] = display_graph_files;
    options[5] = device_configuration_dialog;
    return options;
}

}  // namespace dova
