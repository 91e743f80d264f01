// A plotter built into DOVA, attached to the first serial port when no real
// one is: it answers the handshakes at once and the digitizer requests while
// its readings last (the link waits after that), keeps the bytes of every
// opening of the link in DIR/PLOTnnnn.RAW exactly as received, and on
// closing draws what its pens did into DIR/PLOTnnnn.SVG and .PNG.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/display_events.h"
#include "platform/input_devices.h"
#include "platform/serial_port.h"
#include "platform/virtual_plotter/digitizer_points.h"
#include "platform/virtual_plotter/plotter_model.h"

namespace dova {

class VirtualPlotter : public SerialPort {
public:
    VirtualPlotter(std::filesystem::path folder, InputDevices& input, DisplayEvents& events,
                   std::vector<DigitizerPoint> digitizer_points = {});
    ~VirtualPlotter() override;

    void open(std::string_view settings) override;
    void write(std::string_view bytes) override;
    // A reply byte; with nothing to answer it waits, like a plotter that does
    // not answer, until the user breaks off (SerialBreak).
    char read_byte() override;
    void close() override;
    bool is_open() const override { return model_ != nullptr; }

    // The files of the current or last opening ("" before the first).
    const std::filesystem::path& raw_file() const { return raw_path_; }
    std::filesystem::path svg_file() const;
    std::filesystem::path png_file() const;

private:
    std::filesystem::path folder_;
    InputDevices& input_;
    DisplayEvents& events_;
    std::vector<DigitizerPoint> digitizer_points_;
    std::unique_ptr<PlotterModel> model_;
    std::ofstream raw_;
    std::filesystem::path raw_path_;
};

// The first number from 0001 up (PLOT9999 is followed by PLOT10000) for which
// none of DIR/PLOTnnnn.RAW, .SVG and .PNG is there, not even as a link; the
// three are created empty, exclusively, and the .RAW path is returned. Links
// in DIR are therefore never followed.
std::filesystem::path next_plot_file(const std::filesystem::path& folder);

}  // namespace dova
