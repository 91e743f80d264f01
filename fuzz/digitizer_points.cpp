// Feeds arbitrary bytes to the reader of the built-in plotter's digitizer
// points file, then lets the plotter answer a digitizing request for every
// point in both command languages. Lines that are no point are refused with
// one error naming the line.
#include "platform/virtual_plotter/digitizer_points.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/virtual_plotter/plotter_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dova;
    std::vector<DigitizerPoint> points;
    try {
        points = parse_digitizer_points(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::runtime_error&) {
        return 0;
    }
    for (const DigitizerPoint& point : points) {
        hpgl_digitizer_reply(point);
        type2_digitizer_reply(point);
    }
    PlotterModel hpgl(points);
    PlotterModel type2(points);
    type2.receive("\x01P&17,48,0,0,13,0,0,1,26\r");
    for (std::size_t i = 0; i <= points.size(); ++i) {
        hpgl.receive("OD;");
        type2.receive("0\r");
    }
    hpgl.drawing();
    type2.drawing();
    return 0;
}
