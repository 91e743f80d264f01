#include "plotter/plot_object_of.h"

namespace dova {

PlotObject plot_object_of(const ProgramState& state) {
    const CurrentObject& current = state.current_object;
    PlotObject object;
    object.kind = current.kind.empty() ? 'D' : current.kind[0];
    object.x = state.chosen_point.x;
    object.y = state.chosen_point.y;
    object.colour = state.current_colour;
    object.scale = current.scale_field;
    object.width = current.width;
    object.height = current.height;
    object.font = current.font_number;
    // A text object plots S(0) glyph by glyph; its drawing string is not plotted.
    const int last = object.is_text() ? 0 : current.string_count;
    object.strings.assign(current.strings.begin(), current.strings.begin() + last + 1);
    return object;
}

}  // namespace dova
