// The virtual plotter's mechanics: it takes the bytes the link sends, line by
// line (each ended by CR), answers the enquiries and digitizer requests, and
// moves its pens on paper. It speaks HP-GL (SC, PA, PR, PU, PD, SP, VS, the
// handshake setup, OD) and, once it has seen the type-2 initialisation, the
// type-2 letters (K, J, I, H, F). Instructions it does not know are skipped;
// no byte sequence makes it fail.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/virtual_plotter/digitizer_points.h"
#include "platform/virtual_plotter/pen_drawing.h"

namespace dova {

// HP-GL plotter units of the page (1/40 mm), matching the digitizer replies.
inline constexpr double hpgl_page_width = 10240;
inline constexpr double hpgl_page_height = 7600;
// Type-2 plotter units of the page (1/10 mm), holding the parking position.
inline constexpr double type2_page_width = 3400;
inline constexpr double type2_page_height = 2800;

class PlotterModel {
public:
    explicit PlotterModel(std::vector<DigitizerPoint> digitizer_points = {});

    void receive(std::string_view bytes);
    // Reply bytes not yet read by the link.
    std::deque<char>& replies() { return replies_; }

    bool speaks_type2() const { return type2_; }
    // The strokes so far, on the page of the language spoken.
    const PenDrawing& drawing() const { return drawing_; }

private:
    struct UserScaling {
        bool on = false;
        double x_min = 0, x_max = 0, y_min = 0, y_max = 0;
    };

    void process_line(const std::string& line);
    void speak(bool type2);  // the language, and with it the page
    void reply(std::string_view text);
    const DigitizerPoint* next_digitizer_point();  // none when the readings have run out

    void run_hpgl(std::string_view line);
    void hpgl_instruction(std::string_view mnemonic, const std::vector<double>& parameters);
    void hpgl_moves(const std::vector<double>& parameters);
    double units_per_user_x() const;
    double units_per_user_y() const;

    void run_type2(std::string_view line);

    void pen_to(double x, double y);  // draws when the pen is down
    void select_pen(int pen);
    void set_pen_down(bool down);

    std::string line_;
    std::deque<char> replies_;
    std::vector<DigitizerPoint> digitizer_points_;
    std::size_t next_point_ = 0;

    bool type2_ = false;
    UserScaling scaling_;
    bool relative_ = false;
    bool pen_down_ = false;
    int pen_ = 0;
    double x_ = 0;
    double y_ = 0;
    PenDrawing drawing_;
    bool stroke_open_ = false;
};

}  // namespace dova
