/*
 * Puts a PlotterModel and its files behind the serial port interface. open claims a fresh PLOTnnnn
 * number by creating .RAW, .SVG and .PNG exclusively, opens the .RAW and makes a new model. write
 * feeds each chunk to the raw file and the model, read_byte hands out the model's replies, and
 * close renders the drawing into the other two files. is_open follows model_, so the port is open
 * from a successful open until close.
 */
#include "platform/virtual_plotter/virtual_plotter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <thread>

#include "platform/failure.h"
#include "platform/virtual_plotter/pen_drawing.h"

namespace dova {

namespace {

constexpr std::array<const char*, 3> plot_file_extensions{".RAW", ".SVG", ".PNG"};

enum class Created { yes, name_taken };

// Creates file as a new, empty file; a name already taken, by a file or by a
// link (dangling or not), is never opened. Other failures end the opening.
Created create_new_file(const std::filesystem::path& file) {
    std::FILE* stream = std::fopen(file.c_str(), "wbx");
    if (stream == nullptr) {
        if (errno == EEXIST) return Created::name_taken;
        throw Failure(code::device_unavailable);
    }
    std::fclose(stream);
    return Created::yes;
}

// Creates the three files of one plot number; false when any of them is taken.
bool claim_plot_files(const std::filesystem::path& base) {
    std::vector<std::filesystem::path> created;
    for (const char* extension : plot_file_extensions) {
        std::filesystem::path file = base;
        file += extension;
        if (create_new_file(file) == Created::name_taken) {
            // Removing what this number created leaves it as found, and the caller tries the next
            // number.
            for (const std::filesystem::path& own : created)
                std::filesystem::remove(own);
            return false;
        }
        created.push_back(file);
    }
    return true;
}

// "3" for PLOT0003.RAW.
std::string plot_number(const std::filesystem::path& raw_file) {
    const std::string stem = raw_file.stem().string();
    // Zeros are skipped from index 4, after "PLOT": PLOT0003 gives "3", PLOT10000 gives "10000".
    const std::size_t digits = stem.find_first_not_of('0', 4);
    return digits == std::string::npos ? "0" : stem.substr(digits);
}

}  // namespace

std::filesystem::path next_plot_file(const std::filesystem::path& folder) {
    // A long counter cannot overflow when it reaches the int limit.
    for (long number = 1; number <= std::numeric_limits<int>::max(); ++number) {
        char name[24];
        std::snprintf(name, sizeof name, "PLOT%04ld", number);
        const std::filesystem::path base = folder / name;
        std::error_code error;
        const bool taken = std::ranges::any_of(plot_file_extensions, [&](const char* extension) {
            std::filesystem::path file = base;
            file += extension;
            // A dangling link counts as taken; claim_plot_files still creates exclusively, so a
            // name appearing in between only moves on to the next number.
            return std::filesystem::exists(std::filesystem::symlink_status(file, error));
        });
        if (!taken && claim_plot_files(base)) return std::filesystem::path(base) += ".RAW";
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
    // If the folder still does not exist, creating the plot files fails with device_unavailable.
    std::filesystem::create_directories(folder_, error);
    raw_path_ = next_plot_file(folder_);
    raw_.open(raw_path_, std::ios::binary | std::ios::trunc);
    if (!raw_) throw Failure(code::device_unavailable);
    // A fresh model from a copy of the readings starts each opening with the first reading, pen up
    // and an empty drawing.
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
    // Polls every 20 ms; a break request ends the wait when no reply comes.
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
    // is_open turns false before the pictures are written, so close runs once even if they fail.
    const std::unique_ptr<PlotterModel> model = std::move(model_);  // the link is closed from here on
    try {
        write_svg(model->drawing(), svg_file());
        write_drawing_png(model->drawing(), png_file());
        events_.status("Plot " + plot_number(raw_path_) +
                       " drawn: " + std::filesystem::absolute(svg_file()).lexically_normal().string());
    } catch (const std::exception& error) {  // the raw file is complete; only the picture is missing
        events_.status(std::string("Plot picture not written: ") + error.what());
    }
}

}  // namespace dova
