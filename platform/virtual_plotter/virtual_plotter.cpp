#include "platform/virtual_plotter/virtual_plotter.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "platform/failure.h"
#include "platform/virtual_plotter/pen_drawing.h"

namespace dova {

std::filesystem::path next_plot_file(const std::filesystem::path& folder) {
    for (int number = 1; number <= 9999; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "PLOT%04d", number);
        const std::filesystem::path raw = folder / (std::string(name) + ".RAW");
        if (!std::filesystem::exists(raw)) return raw;
    }
    throw Failure(code::disk_full);
}

VirtualPlotter::VirtualPlotter(std::filesystem::path folder, InputDevices& input, DisplayEvents& events,
                               std::vector<DigitizerPoint> digitizer_points)
    : folder_(std::move(folder)),
      input_(input),
      events_(events),
      digitizer_points_(std::move(digitizer_points)) {}

VirtualPlotter::~VirtualPlotter() {
    close();
}

void VirtualPlotter::open(std::string_view) {
    if (is_open()) throw Failure(code::file_already_open);
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    raw_path_ = next_plot_file(folder_);
    raw_.open(raw_path_, std::ios::binary | std::ios::trunc);
    if (!raw_) throw Failure(code::device_unavailable);
    model_ = std::make_unique<PlotterModel>(digitizer_points_);
}

void VirtualPlotter::write(std::string_view bytes) {
    if (!is_open()) throw Failure(code::bad_file_number);
    raw_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    raw_.flush();
    model_->receive(bytes);
}

char VirtualPlotter::read_byte() {
    if (!is_open()) throw Failure(code::bad_file_number);
    std::deque<char>& replies = model_->replies();
    while (replies.empty()) {
        if (input_.break_requested()) throw SerialBreak{};
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const char byte = replies.front();
    replies.pop_front();
    return byte;
}

std::filesystem::path VirtualPlotter::svg_file() const {
    std::filesystem::path svg = raw_path_;
    return svg.replace_extension(".SVG");
}

std::filesystem::path VirtualPlotter::png_file() const {
    std::filesystem::path png = raw_path_;
    return png.replace_extension(".PNG");
}

void VirtualPlotter::close() {
    if (!is_open()) return;
    raw_.close();
    const PenDrawing drawing = model_->drawing();
    model_.reset();
    try {
        write_svg(drawing, svg_file());
        write_drawing_png(drawing, png_file());
        events_.status("Plot drawn: " + svg_file().string());
    } catch (const std::exception& error) {  // the raw file is complete; only the picture is missing
        events_.status(std::string("Plot picture not written: ") + error.what());
    }
}

}  // namespace dova
