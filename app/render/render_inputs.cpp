/*
 * Turns each typed input into a plan. plan_input sends anything is_host_path accepts to
 * plan_host_input, which checks the host file and, for a ".GFL" file, reads the whole list and
 * takes its items. Every other input goes to plan_drive_input, which builds a RenderMachine over
 * the root to learn the data drive, decide between list and graph file, and read a list through
 * the machine's files. Failures of the three kinds caught in plan_input become the input's
 * one-line problem rather than leaving the function.
 */
#include "app/render/render_inputs.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "app/render/failure_text.h"
#include "app/render/render_machine.h"
#include "graph/graph_list.h"
#include "platform/dos_name.h"
#include "platform/failure.h"
#include "shell/error_trap.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

RenderInput unusable(RenderInput input, std::string problem) {
    input.kind = RenderInput::Kind::unusable;
    input.problem = std::move(problem);
    return input;
}

bool is_list_path(const fs::path& path) {
    return upper_case(path.extension().string()) == ".GFL";
}

std::optional<std::string> read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

RenderInput plan_host_input(RenderInput input) {
    input.host_path = input.given;
    std::error_code error;
    const fs::file_status status = fs::status(input.host_path, error);
    // With an error_code, any failure of status leaves a status that does not exist, so an
    // unreachable path is reported the same way as a missing one.
    if (!fs::exists(status)) return unusable(std::move(input), "no such file");
    if (fs::is_directory(status)) return unusable(std::move(input), "is a folder, not a graph file");
    if (!fs::is_regular_file(status)) return unusable(std::move(input), "not a graph file");
    input.data_drive = host_data_drive;
    if (!is_list_path(input.host_path)) {
        input.kind = RenderInput::Kind::host_graph_file;
        // A single host file is read under one fixed DOS name, so names holds only that name,
        // while shown keeps the path as typed.
        input.names = {std::string(host_graph_name)};
        input.shown = {input.given};
        return input;
    }
    const std::optional<std::string> bytes = read_whole(input.host_path);
    if (!bytes) return unusable(std::move(input), "cannot be read");
    input.kind = RenderInput::Kind::host_graph_list;
    input.names = graph_list_items(*bytes);
    const fs::path folder = input.host_path.parent_path();
    // Each item is shown as NAME.GRF beside the list; for example, items A and B of lists/x.gfl
    // are shown as lists/A.GRF and lists/B.GRF.
    for (const std::string& name : input.names)
        input.shown.push_back((folder / (name + ".GRF")).string());
    if (input.names.empty()) return unusable(std::move(input), "the graph list names no graph file");
    return input;
}

// "[D:]NAME[.EXT]" split up.
struct RequestedName {
    std::string drive;  // "X:" or empty
    std::string base;
    std::string extension;  // upper case, without the period; may be empty
};

RequestedName split_name(std::string_view name) {
    RequestedName requested;
    // For example, "c:plan.grf" gives drive "C:", base "PLAN" and extension "GRF", while "PLAN"
    // gives no drive and an empty extension.
    if (name.size() >= 2 && name[1] == ':') {
        requested.drive = upper_case(name.substr(0, 2));
        name.remove_prefix(2);
    }
    const auto period = name.rfind('.');
    requested.base = upper_case(name.substr(0, period));
    if (period != std::string_view::npos) requested.extension = upper_case(name.substr(period + 1));
    return requested;
}

// Fills in a DOS-name input; failures of the list's reading are thrown.
void plan_drive_input(const fs::path& root, RenderInput& input) {
    const RequestedName requested = split_name(input.given);
    RenderMachine render(root, requested.drive);
    Machine& machine = render.machine;
    input.data_drive = render.state.data_drive;
    // With no extension, a list under the base name wins, so "PLAN" means PLAN.GFL when that file
    // exists and PLAN.GRF otherwise.
    const bool is_list = requested.extension == "GFL" ||
                         (requested.extension.empty() &&
                          machine.files.exists(graph_list_file_name(render.state, requested.base)));
    if (!is_list && !requested.extension.empty() && requested.extension != "GRF") {
        input.problem = "the name must end in .GRF or .GFL";
        return;
    }
    if (is_list) {
        GraphListItems items = open_graph_list(machine, requested.base);
        while (!items.at_end())
            input.names.push_back(items.next());
        machine.files.close(graph_list_file_number);
        if (input.names.empty()) {
            input.problem = "the graph list names no graph file";
            return;
        }
    } else {
        input.names = {requested.base};
    }
    input.kind = RenderInput::Kind::drive_name;
    for (const std::string& name : input.names)
        input.shown.push_back(graph_file_name(render.state, name));
}

}  // namespace

// A slash always makes a host path. A second character of ':' always makes a DOS name, even if
// such a file exists. Otherwise an existing non-folder in the current folder wins, so a bare
// "PLAN" is a DOS name unless a file of that name is there.
bool is_host_path(std::string_view input) {
    if (input.find('/') != std::string_view::npos) return true;
    if (input.size() >= 2 && input[1] == ':') return false;
    std::error_code error;
    const fs::file_status status = fs::status(fs::path(input), error);
    return fs::exists(status) && !fs::is_directory(status);
}

RenderInput plan_input(const fs::path& root, std::string_view given) {
    RenderInput input;
    input.given = given;
    if (is_host_path(given)) return plan_host_input(std::move(input));
    // FatalError is caught before Failure and std::exception, so each kind yields its own one-line
    // text in problem.
    try {
        plan_drive_input(root, input);
    } catch (const FatalError& fatal) {
        input.problem = failure_text(fatal.failure);
    } catch (const Failure& failure) {
        input.problem = failure_text(failure);
    } catch (const std::exception& error) {
        input.problem = error.what();
    }
    return input;
}

}  // namespace dova
