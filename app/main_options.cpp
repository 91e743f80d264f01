/*
 * Maps main options 1 to 5 to the editor, plot job, digitizing, graph display and device
 * configuration functions that carry them out.
 */
#include "app/main_options.h"

#include "digitize/digitize_session.h"
#include "editor/editor_session.h"
#include "graph/display_option.h"
#include "plotter/plot_job.h"
#include "shell/device_configuration.h"

namespace dova {

MainOptions main_options() {
    MainOptions options;
    options[1] = editor_session;
    options[2] = plot_job;
    options[3] = digitize_session;
    options[4] = display_graph_files;
    options[5] = device_configuration_dialog;
    return options;
}

}  // namespace dova
