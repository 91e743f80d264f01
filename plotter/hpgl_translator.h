// Graph objects in HP-GL, for plotter types 1 and 3: an object becomes a
// pen-up move to its origin, an optional pen selection, a scaling that makes
// its scale come out right, and then each shape string as relative PU/PD
// moves, one transmission per string after the block handshake.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/dos_files.h"
#include "plotter/plot_object.h"
#include "plotter/plotter_link.h"
#include "tools/font.h"

namespace dova {

// The relative moves of one non-empty shape string as they follow the
// preamble in a transmission (without the final "PU"). w is the parser's
// second number of M, kept from one M command to the next.
std::string hpgl_shape_string(std::string_view s, int layout_state, int& w);

class HpglTranslator {
public:
    // Called before a pen is selected whose colour differs from the pen
    // selected last: the plot job's pen-change prompt.
    using PenChange = std::function<void(int colour)>;

    HpglTranslator(PlotterLink& link, int layout_state, PenChange pen_change = {});

    // Translates a prepared object (text_height from prepare_object) and sends
    // it string by string.
    void translate_and_send(const PlotObject& object, int text_height, LoadedFont& font, DosFiles& files);

    // The second picture of a vertical job continues with the same translator.
    void set_layout_state(int layout_state) { layout_state_ = layout_state; }

private:
    // The object preamble: rebuilds the command buffer. The pen and scaling it
    // selects reach the link state only when the buffer is sent; an object
    // with nothing to send leaves the link as it was.
    void preamble(const PlotObject& object, int text_height);
    // Appends the moves of s (when not empty), then sends the buffer and "PU".
    void translate_and_send_string(std::string_view s);

    PlotterLink& link_;
    int layout_state_;
    PenChange pen_change_;
    std::string buffer_;
    int pending_colour_ = 0;
    int pending_scaling_x_ = 0;
    int pending_scaling_y_ = 0;
    int w_ = 0;
};

}  // namespace dova
