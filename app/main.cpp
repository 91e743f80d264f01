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
#include "app/render/enlarged_picture.h"
#include "app/render/render_command.h"
#include "app/root_problem.h"
#include "app/session.h"
#include "graph/print_preview.h"
#include "platform/headless/headless_input.h"
#include "platform/headless/key_script.h"
#include "platform/posix/terminal.h"
#include "platform/posix/termination.h"

#if DOVA_WINDOW
#include "platform/sdl/window.h"
#endif

namespace {

using dova::CommandLine;

// The folder given with --root, else the user's data folder.
std::filesystem::path drive_root(const std::filesystem::path& given) {
    // An explicit --root is used as given, relative or not, with no check here; prepare_drives
    // finds out later whether it can hold the drives.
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
    // The subcommand targets are static so they outlive this function: CLI11 binds options to them
    // by reference, and the callbacks read them during the parse in main.
    static dova::RenderRequest render;
    static std::filesystem::path render_root;
    CLI::App* render_app = app.add_subcommand(
        "render",
        "Convert graph files: the screen picture as main option 4 shows it (.png), the drawing of the "
        "built-in plotter (.svg) or clean HP-GL (.hpgl, .plt), chosen by the extension of -o. Symbols "
        "and fonts come from the library diskette on drive A of --root.");
    render_app
        ->add_option(
            "input", render.inputs,
            "Graph files and graph lists: host paths, or [D:]NAME[.GRF|.GFL] on the drives of --root")
        ->required();
    render_app
        ->add_option("-o,--output", render.output,
                     "File to write: OUT.png, OUT.svg, OUT.hpgl or OUT.plt; several graph files give "
                     "OUT-1.EXT, OUT-2.EXT, ...")
        ->required()
        ->check(CLI::Validator(
            [](std::string& name) {
                // An empty string tells CLI11 the value passes; the test is the same output_format
                // that render_command checks again.
                return dova::output_format(name) ? std::string()
                                                 : std::string("must end in .png, .svg, .hpgl or .plt");
            },
            "OUT.EXT"));
    render_app->add_option("--root", render_root,
                           "Folder holding the drives A to D (default: as the program)");
    render_app->add_option("--scale", render.scale, "PNG: enlarge by a whole number, pixels kept crisp")
        ->check(CLI::Range(1, dova::max_picture_scale));
    render_app->add_flag("--aspect", render.aspect, "PNG: stretch to the 4:3 shape of the monitor");
    // The callback runs inside the parse, and only when the render subcommand was given; it writes
    // the caller's optional through the captured reference.
    render_app->callback([&status] {
        // This needs both flags and the output name together, so it is checked once all are
        // parsed; the defaults of scale 1 with no aspect pass for every format.
        if ((render.scale != 1 || render.aspect) &&
            dova::output_format(render.output) != dova::OutputFormat::png) {
            throw CLI::ValidationError("--scale, --aspect", "apply to .png pictures only");
        }
        // The drives are prepared before rendering, so a render on a fresh root first writes the
        // library diskette to drive A, where symbols and fonts are looked up.
        render.root = drive_root(render_root);
        dova::prepare_drives(render.root);
        status = dova::render_command(render, std::cerr, dova::error_output_is_terminal());
    });

    struct PreviewArguments {
        std::filesystem::path stream;
        std::filesystem::path out_png = dova::default_preview_output;
    };
    // Static for the same reason as render: the callback reads it after this function has
    // returned.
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

// An empty path reads as an empty script rather than an error; binary mode keeps the bytes exactly
// as stored, line ends included.
std::string read_key_script(const std::filesystem::path& file) {
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read the key script " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes the drives ready; a root that cannot hold them is one line with what
// to do. Returns the status line of a first start, when drive A was made.
std::string ready_drives(const std::filesystem::path& root) {
    // Tested before prepare_drives, which makes drive A; once that succeeds A exists, so only this
    // earlier test can tell a first start.
    const bool first_start = !std::filesystem::exists(root / "A");
    try {
        dova::prepare_drives(root);
    } catch (const std::exception& error) {
        // The filesystem's own message is replaced by drive_root_problem's one-line advice when it
        // gives any; an empty answer keeps the original text.
        const std::string problem = dova::drive_root_problem(root);
        throw std::runtime_error(problem.empty() ? error.what() : problem);
    }
    if (!first_start) return {};
    // The root is made absolute and tidied for the message, e.g. "./data" run from the folder /w
    // is shown as /w/data.
    return "First start: drives A to D are the folders A to D in " +
           std::filesystem::absolute(root).lexically_normal().string();
}

int run_headless(const CommandLine& command_line, const std::filesystem::path& root,
                 const std::string& first_status) {
    std::vector<dova::ScriptStep> steps;
    try {
        // A bad script is reported with its file name and ends the run with status 2, before
        // signal handling or the session start; other exceptions reach main's catch.
        steps = dova::parse_key_script(read_key_script(command_line.keys));
    } catch (const dova::KeyScriptError& error) {
        std::cerr << "dova: key script " << command_line.keys.string() << ": " << error.what() << '\n';
        return 2;
    }
    dova::catch_termination_signals();
    dova::Adapter adapter = dova::initial_adapter(command_line);
    dova::HeadlessInput input(std::move(steps));
    // A headless run passes no window (nullptr); the HeadlessInput built from the parsed steps
    // stands in for the keyboard.
    return dova::run_session(command_line, root, adapter, input, nullptr, first_status);
}

int run_window(const CommandLine& command_line, const std::filesystem::path& root,
               const std::string& first_status) {
#if DOVA_WINDOW
    dova::catch_termination_signals();  // before the window's threads start
    dova::Adapter adapter = dova::initial_adapter(command_line);
    std::unique_ptr<dova::Window> window;
    std::string notice;
    try {
        window = dova::Window::open(
            adapter,
            {command_line.scale, command_line.aspect, command_line.fullscreen, !command_line.no_status},
            notice);
    } catch (const dova::NoDisplay& error) {
        // Without a display the run ends with status 2 and a hint to run headless instead.
        std::cerr << "dova: " << error.what()
                  << "; run it in a desktop session, or with --headless --keys FILE\n";
        return 2;
    }
    // A notice left by Window::open is printed but does not stop the run.
    if (!notice.empty()) std::cerr << "dova: " << notice << '\n';
    // The window is passed twice, as the input and as the pointer a headless run leaves null; the
    // unique_ptr keeps owning it until the function returns.
    const int status = dova::run_session(command_line, root, adapter, *window, window.get(), first_status);
    if (status == 1) window->hold();  // the error trap ended the program: its message stays in view
    return status;
#else
    (void)command_line;
    (void)root;
    (void)first_status;
    // Builds without DOVA_WINDOW still accept the window options; only a run that needs the window
    // fails, with status 2.
    std::cerr << "dova: this build has no window; run it with --headless --keys FILE\n";
    return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"DOVA, a picture-graphics system with a 320 x 200 four-colour screen", "dova"};
    // A wrong option of the program shows its usage; a command's own errors
    // keep their short form.
    app.failure_message([](const CLI::App* parsed, const CLI::Error& error) {
        // A parse error with no subcommand picked shows the full usage; once a subcommand was
        // picked, only the short error line appears.
        return parsed->get_subcommands().empty() ? CLI::FailureMessage::help(parsed, error)
                                                 : CLI::FailureMessage::simple(parsed, error);
    });
    // DOVA_VERSION must be defined by the build; --version prints it and leaves main through
    // CLI11_PARSE.
    app.set_version_flag("--version", std::string("dova ") + DOVA_VERSION);
    CommandLine command_line;
    dova::add_program_options(app, command_line);
    std::optional<int> subcommand_status;
    add_subcommands(app, subcommand_status);

    // Subcommands run while the command line is parsed, so their failures
    // (an unusable drive root, say) are caught here as well.
    try {
        // CLI11_PARSE returns from main with CLI11's exit code on a parse error, --help or
        // --version, including a ValidationError thrown by a subcommand callback; any other
        // std::exception from a callback is caught below with status 2.
        CLI11_PARSE(app, argc, argv);
        // A set status means a subcommand ran, and the interactive program is skipped entirely.
        if (subcommand_status) return *subcommand_status;
        // --keys and --headless must come together; either one alone is refused with status 2
        // before any drive is touched.
        if (!command_line.keys.empty() && !command_line.headless) {
            throw std::runtime_error("--keys needs --headless");
        }
        if (command_line.headless && command_line.keys.empty()) {
            throw std::runtime_error(
                "--headless needs --keys FILE, the keys to type (see README, Key scripts)");
        }
        const std::filesystem::path root = drive_root(command_line.root);
        // Both kinds of run get the drive root ready here; the first-start line goes on to the
        // session to show.
        const std::string first_status = ready_drives(root);
        return command_line.headless ? run_headless(command_line, root, first_status)
                                     : run_window(command_line, root, first_status);
    } catch (const std::exception& error) {
        std::cerr << "dova: " << error.what() << '\n';
        return 2;
    }
}
