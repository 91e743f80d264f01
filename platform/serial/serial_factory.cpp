/*
 * Builds the SerialPort for a --com1 spec. An empty spec, "virtual" or "virtual:DIR" gives the
 * VirtualPlotter, writing to DIR or to ROOT/PLOTS, with any digitizer points file read up front.
 * Any other spec is probed with serial_device_problem and then opened as a TermiosSerialPort.
 */
#include "platform/serial/serial_factory.h"

#include <stdexcept>
#include <string>

#include "platform/serial/termios_serial_port.h"
#include "platform/virtual_plotter/virtual_plotter.h"

namespace dova {

namespace {

constexpr std::string_view virtual_name = "virtual";

// "virtualx" is not a plotter name and falls through as a device path. "virtual:" gives an empty
// folder and so the default.
bool names_virtual_plotter(std::string_view spec) {
    return spec.empty() || spec == virtual_name ||
           (spec.rfind(virtual_name, 0) == 0 && spec.size() > virtual_name.size() &&
            spec[virtual_name.size()] == ':');
}

}  // namespace

std::unique_ptr<SerialPort> make_serial_port(std::string_view spec, const std::filesystem::path& root,
                                             InputDevices& input, DisplayEvents& events,
                                             const std::filesystem::path& digitizer_points) {
    if (names_virtual_plotter(spec)) {
        const std::string_view folder =
            spec.size() > virtual_name.size() ? spec.substr(virtual_name.size() + 1) : std::string_view();
        std::vector<DigitizerPoint> points;
        if (!digitizer_points.empty()) points = read_digitizer_points(digitizer_points);
        return std::make_unique<VirtualPlotter>(
            folder.empty() ? root / "PLOTS" : std::filesystem::path(folder), input, events,
            std::move(points));
    }
    const std::string device(spec);
    // Probing first gives the user the reason and what to do now, rather than a bare code 68 later
    // at open.
    const std::string problem = serial_device_problem(device);
    if (!problem.empty()) throw std::runtime_error(problem);
    return std::make_unique<TermiosSerialPort>(device, input, &events);
}

}  // namespace dova
