// The render command runs the drawing half of main option 4, or the sending
// half of main option 2, on a machine of its own for each input: the drives
// of the root for DOS names, a scratch root showing the host folder for host
// paths. Failures on the way are those of the program itself (a missing file
// is reported by the error trap as the option would); the command turns them
// into one-line messages and goes on with the next file.
#include "app/render/render_command.h"

#include <optional>
#include <stdexcept>
#include <string_view>

#include "app/render/enlarged_picture.h"
#include "app/render/failure_text.h"
#include "app/render/graph_objects.h"
#include "app/render/hpgl_capture.h"
#include "app/render/progress_line.h"
#include "app/render/render_inputs.h"
#include "app/render/render_machine.h"
#include "app/render/scratch_root.h"
#include "graph/draw_object.h"
#include "graph/print_preview.h"
#include "platform/dos_name.h"
#include "platform/failure.h"
#include "platform/host_file.h"
#include "platform/png_writer.h"
#include "platform/render.h"
#include "platform/virtual_plotter/pen_drawing.h"
#include "platform/virtual_plotter/plotter_model.h"
#include "shell/error_trap.h"

namespace dova {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view prefix = "dova render: ";

std::string message(std::string_view name, std::string_view text) {
    return std::string(prefix) + std::string(name) + ": " + std::string(text);
}

// The graphics screen as it is: its rows are already the palette indexes of
// a 2-bit PNG, the palette the four colours its pixel values show.
void write_screen_png(const fs::path& output, const ColourAdapter& colour) {
    std::vector<std::uint8_t> palette;
    for (int value = 0; value < 4; ++value) {
        const Rgb shown = graphics_colour(value, colour.background_colour, colour.palette);
        palette.insert(palette.end(), {shown.red, shown.green, shown.blue});
    }
    constexpr int row_bytes = screen_width_px / 4;
    std::string rows;
    rows.reserve(static_cast<std::size_t>(row_bytes) * screen_height_px);
    for (int y = 0; y < screen_height_px; ++y)
        rows.append(reinterpret_cast<const char*>(colour.memory.data() + pixel_offset(0, y)), row_bytes);
    write_palette_png(output, screen_width_px, screen_height_px, palette, 2, rows);
}

class Renderer {
public:
    Renderer(const RenderRequest& request, OutputFormat format, ProgressLine& progress, int total)
        : request_(request), format_(format), progress_(progress), total_(total) {}

    // Converts the files of one input; false unless every one was converted whole.
    bool convert(const RenderInput& input) {
        if (input.kind == RenderInput::Kind::unusable) return skip(input, input.problem);
        std::optional<ScratchRoot> scratch;
        try {
            if (input.kind != RenderInput::Kind::drive_name) scratch.emplace(request_.root / "A");
            if (input.kind == RenderInput::Kind::host_graph_file) {
                scratch->show_file(input.host_path, std::string(host_graph_name) + ".GRF");
            } else if (input.kind == RenderInput::Kind::host_graph_list) {
                scratch->show_folder(input.host_path.parent_path());
            }
        } catch (const std::exception& error) {
            return skip(input, error.what());
        }
        RenderMachine render(scratch ? scratch->path() : request_.root, input.data_drive);
        bool all_whole = true;
        for (std::size_t i = 0; i < input.names.size(); ++i)
            all_whole = convert_file(render, input, i) && all_whole;
        return all_whole;
    }

private:
    // An input none of whose files can be converted: one message, its numbers used up.
    bool skip(const RenderInput& input, std::string_view problem) {
        number_ += input.file_count();
        progress_.starting(number_, input.given);
        progress_.report(message(input.given, problem));
        return false;
    }

    bool convert_file(RenderMachine& render, const RenderInput& input, std::size_t index) {
        const std::string& shown = input.shown[index];
        ++number_;
        progress_.starting(number_, shown);
        try {
            const ObjectsRead read =
                write_output(render, input.names[index], numbered_output(request_.output, number_, total_));
            if (!read.opened) {
                const std::string quoted = shown == input.given ? "" : " \"" + shown + "\"";
                progress_.report(message(input.given, "cannot open graph file" + quoted));
                return false;
            }
            if (read.not_a_graph_file()) {
                progress_.report(message(shown, "not a graph file"));
                return false;
            }
            if (read.damaged) {
                progress_.report(message(shown, "incorrect record; the rest of the file is left out"));
                return false;
            }
            return true;
        } catch (const FatalError& fatal) {
            progress_.report(message(shown, failure_text(fatal.failure)));
        } catch (const Failure& failure) {
            progress_.report(message(shown, failure_text(failure)));
        } catch (const ProgramEnd&) {
            progress_.report(message(shown, "the drawing asked for a key"));
        } catch (const std::exception& error) {
            progress_.report(message(shown, error.what()));
        }
        render.files.close_all();
        return false;
    }

    // Reads the file and writes `output` unless nothing in it was a graph object.
    ObjectsRead write_output(RenderMachine& render, std::string_view name, const fs::path& output) {
        if (format_ == OutputFormat::png) {
            render.display.clear_screen();
            const ObjectsRead read =
                read_graph_objects(render.machine, name, [&] { draw_object(render.machine); });
            if (read.count == 0) return read;
            const ColourAdapter& colour = render.adapter.colour;
            if (request_.scale == 1 && !request_.aspect && colour.mode == VideoMode::graphics) {
                write_screen_png(output, colour);
                return read;
            }
            const RgbImage picture =
                enlarged_picture(render_colour_display(colour), request_.scale, request_.aspect);
            write_png(output, picture.width_px, picture.height_px, picture.rgb);
            return read;
        }
        const CapturedHpgl captured = capture_hpgl(render.machine, name);
        if (captured.read.count > 0) {
            if (format_ == OutputFormat::hpgl) {
                write_host_file(output, captured.hpgl);
            } else {
                PlotterModel plotter;
                plotter.receive(captured.hpgl);
                write_svg(plotter.drawing(), output);
            }
        }
        return captured.read;
    }

    const RenderRequest& request_;
    OutputFormat format_;
    ProgressLine& progress_;
    int total_;
    int number_ = 0;
};

}  // namespace

std::optional<OutputFormat> output_format(const fs::path& output) {
    const std::string extension = upper_case(output.extension().string());
    if (extension == ".PNG") return OutputFormat::png;
    if (extension == ".SVG") return OutputFormat::svg;
    if (extension == ".HPGL" || extension == ".PLT") return OutputFormat::hpgl;
    return std::nullopt;
}

int render_command(const RenderRequest& request, std::ostream& messages, bool messages_on_terminal) {
    const std::optional<OutputFormat> format = output_format(request.output);
    if (!format) {
        messages << message(request.output.string(), "the output must end in .png, .svg, .hpgl or .plt")
                 << '\n';
        return 1;
    }
    std::error_code error;
    if (!fs::is_directory(request.root / "A", error)) {
        messages << prefix << "no drive A in " << request.root.string() << '\n';
        return 1;
    }
    if (request.inputs.empty()) {
        messages << prefix << "no graph file named\n";
        return 1;
    }
    std::vector<RenderInput> inputs;
    int total = 0;
    for (const std::string& given : request.inputs) {
        inputs.push_back(plan_input(request.root, given));
        total += inputs.back().file_count();
    }
    ProgressLine progress(messages, total, messages_on_terminal);
    Renderer renderer(request, *format, progress, total);
    bool all_whole = true;
    for (const RenderInput& input : inputs)
        all_whole = renderer.convert(input) && all_whole;
    return all_whole ? 0 : 1;
}

}  // namespace dova
