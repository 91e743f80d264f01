// Graph objects in the type-2 command set: coordinate pairs "x/y" followed by
// the letter that uses them (K absolute move, J relative move, I pen down,
// H pen up, F pen selection). An object becomes an absolute move to its
// origin, an optional pen selection, and each shape string as relative moves
// in plotter units, one transmission per string after the block handshake.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "plotter/plot_object.h"
#include "plotter/plotter_link.h"
#include "tools/font.h"

namespace dova {

// The end of a type-2 plot job: pen 0, pen up, the parking position.
inline constexpr std::string_view type2_job_end = "F0H3380/2800K";

// The relative moves of one non-empty shape string (without the final "H"),
// lengths multiplied by the unit factor k in 16-bit integers.
std::string type2_shape_string(std::string_view s, int layout_state, int unit_factor, int& w);

// Plotter units of a screen point, for the layout state.
struct Type2Point {
    int x_units = 0;
    int y_units = 0;
};
Type2Point type2_position(int x, int y, int layout_state);

// Plotter units per shape-string unit at the object's scale.
int type2_unit_factor(int scale, int layout_state);

class Type2Translator {
public:
    Type2Translator(PlotterLink& link, int layout_state);

    // Translates a prepared object (text_height from prepare_object) and sends
    // it string by string.
    void translate_and_send(const PlotObject& object, int text_height, LoadedFont& font, DosFiles& files);

    // The second picture of a vertical job continues with the same translator.
    void set_layout_state(int layout_state) { layout_state_ = layout_state; }

private:
    // The object preamble: rebuilds the command buffer. The pen it selects
    // reaches the link state only when the buffer is sent.
    void preamble(const PlotObject& object, int text_height);
    // Appends the moves of s (when not empty), then sends the buffer and "H".
    void translate_and_send_string(std::string_view s);

    PlotterLink& link_;
    int layout_state_;
    std::string buffer_;
    int pending_colour_ = 0;
    int unit_factor_ = 8;
    int w_ = 0;
};

}  // namespace dova
