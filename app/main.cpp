// dova: the program entry. Reads the command line, prepares the drive root
// and runs the system in a window or headless; subcommands run instead of
// the interactive program.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/command_line.h"
#include "app/drive_root.h"
#include "app/session.h"
#include "graph/print_preview.h"
#include "graph/render_command.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/key_script.h"

#if DOVA_WINDOW
#include "platform/sdl/window.h"
#endif

namespace {

using dova::CommandLine;

// The folder given with --root, else the user's data folder.
std::filesystem::path drive_root(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    std::filesystem::path root = dova::default_drive_root();
    if (root.empty())
        throw std::runtime_error("no home folder to keep the drives in; give one with --root DIR");
    return root;
}

// ---- Subcommands ----
// Each subcommand (for example "dova render ..." or "dova print-preview ...")
// is registered here with app.add_subcommand(); its callback does the work and
// stores the exit status in `status`. A subcommand runs instead of the
// interactive program.
void add_subcommands(CLI::App& app, std::optional<int>& status) {
    struct RenderArguments {
        std::string name;
        std::filesystem::path out_png;
        std::filesystem::path root;
    };
    static RenderArguments render;
    CLI::App* render_app = app.add_subcommand(
        "render", "Draw a graph file (or each file of a graph list) as option 4 shows it and save it as PNG");
    render_app->add_option("name", render.name, "[D:]NAME[.GRF|.GFL] on the drives of --root")->required();
    render_app
        ->add_option("-o,--output", render.out_png,
                     "picture to write; a list gives OUT-1.png, OUT-2.png, ...")
        ->required();
    render_app->add_option("--root", render.root, "folder holding the drives A..D (default: as the program)");
    render_app->callback([&status] {
        const std::filesystem::path root = drive_root(render.root);
        dova::prepare_drives(root);
        status = dova::render_command(root, render.name, render.out_png);
    });

    struct PreviewArguments {
        std::filesystem::path stream;
        std::filesystem::path out_png = dova::default_preview_output;
    };
    static PreviewArguments preview;
    CLI::App* preview_app = app.add_subcommand(
        "print-preview",
        "Turn a printer byte stream (such as LPT1.PRN) into PNG pictures of the printed pages");
    preview_app->add_option("file", preview.stream, "the printer byte stream")
        ->required()
        ->check(CLI::ExistingFile);
    preview_app->add_option("-o,--output", preview.out_png,
                            "page picture; several pages give OUT-1.png, ...");
    preview_app->callback(
        [&status] { status = dova::print_preview_command(preview.stream, preview.out_png); });
}

std::string read_key_script(const std::filesystem::path& file) {
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the key script " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int run_headless(const CommandLine& command_line, const std::filesystem::path& root) {
    std::vector<dova::ScriptStep> steps;
    try {
        steps = dova::parse_key_script(read_key_script(command_line.keys));
    } catch (const dova::KeyScriptError& error) {
        std::cerr << "dova: key script " << command_line.keys.string() << ": " << error.what() << '\n';
        return 2;
    }
    dova::Adapter adapter = dova::initial_adapter(command_line);
    dova::HeadlessInput input(std::move(steps));
    return dova::run_session(command_line, root, adapter, input, nullptr);
}

int run_window(const CommandLine& command_line, const std::filesystem::path& root) {
#if DOVA_WINDOW
    dova::Adapter adapter = dova::initial_adapter(command_line);
    std::unique_ptr<dova::Window> window;
    try {
        window =
            dova::Window::open(adapter, {command_line.scale, command_line.aspect, command_line.fullscreen});
    } catch (const dova::NoDisplay& error) {
        std::cerr << "dova: " << error.what() << "; run it with --headless\n";
        return 2;
    }
    return dova::run_session(command_line, root, adapter, *window, window.get());
#else
    (void)command_line;
    (void)root;
    std::cerr << "dova: this build has no window; run it with --headless\n";
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"DOVA, a picture-graphics system with a 320 x 200 four-colour screen", "dova"};
    app.set_version_flag("--version", std::string("dova ") + DOVA_VERSION);
    CommandLine command_line;
    dova::add_program_options(app, command_line);
    std::optional<int> subcommand_status;
    add_subcommands(app, subcommand_status);

    // Subcommands run while the command line is parsed, so their failures
    // (an unusable drive root, say) are caught here as well.
    try {
        CLI11_PARSE(app, argc, argv);
        if (subcommand_status) return *subcommand_status;
        if (!command_line.keys.empty() && !command_line.headless) {
            throw std::runtime_error("--keys needs --headless");
        }
        const std::filesystem::path root = drive_root(command_line.root);
        dova::prepare_drives(root);
        return command_line.headless ? run_headless(command_line, root) : run_window(command_line, root);
    } catch (const std::exception& error) {
        std::cerr << "dova: " << error.what() << '\n';
        return 2;
    }
}
