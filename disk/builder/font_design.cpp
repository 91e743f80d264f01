/*
 * Designs glyph outlines and advance widths for the five diskette fonts and turns each font into
 * its file text. Font 1 traces the adapter's 8 by 8 bitmaps as horizontal or vertical pixel runs.
 * Fonts 2 to 5 load Hershey stroke files, put each glyph's left bearing at x = 0 and scale units
 * to pixels. Every glyph goes through glyph_string, which simplifies with a rising tolerance until
 * the string fits max_glyph_length and throws otherwise. Fonts 4 and 5 start from the shared
 * proportional layout, then overwrite capitals, special glyphs or single advances.
 */
#include "disk/builder/font_design.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "disk/builder/hershey_font.h"
#include "disk/builder/shape_encoder.h"
#include "platform/cp437_font.h"
#include "tools/font.h"
#include "tools/stored_form.h"

namespace dova::diskette {
namespace {

constexpr int first_character = first_glyph_character;

// ---- Font 1: the adapter's character set, traced ------------------------

constexpr int bitmap_base_row = 6;  // the row the capitals stand on
constexpr int bitmap_cell_px = 8;

// Collects each maximal run of set pixels along every row, or every column, as a two-point stroke,
// with y measured from the base row: a run in row 2 over columns 1 to 4 becomes (1,-4) to (4,-4).
// A lone pixel gives a stroke whose ends coincide.
Outline runs(const Glyph8x8& bits, bool by_rows) {
    Outline outline;
    for (int line = 0; line < 8; ++line) {
        int run_start = -1;
        // along goes one past the cell, where set is forced false, so a run touching the last
        // column is still closed.
        for (int along = 0; along <= 8; ++along) {
            const int row = by_rows ? line : along;
            const int column = by_rows ? along : line;
            const bool set = along < 8 && ((bits[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
            if (set && run_start < 0) run_start = along;
            if (!set && run_start >= 0) {
                const int last = along - 1;
                if (by_rows) {
                    outline.push_back({{run_start, row - bitmap_base_row}, {last, row - bitmap_base_row}});
                } else {
                    outline.push_back(
                        {{column, run_start - bitmap_base_row}, {column, last - bitmap_base_row}});
                }
                run_start = -1;
            }
        }
    }
    return outline;
}

// Encodes both run directions and keeps the shorter string, rows on a tie; a vertical bar six
// pixels tall is one stroke by columns but six by rows.
std::string traced_glyph(const Glyph8x8& bits) {
    const Point origin{0, 0};
    const Point next{bitmap_cell_px, 0};
    std::string by_rows = encode_outline(runs(bits, true), origin, next);
    std::string by_columns = encode_outline(runs(bits, false), origin, next);
    return by_columns.size() < by_rows.size() ? by_columns : by_rows;
}

FontDesign bitmap_font() {
    FontDesign font;
    font.number = 1;
    const auto& set = cp437_glyphs();
    for (int c = 0; c < font_glyphs; ++c) {
        font.glyphs[static_cast<std::size_t>(c)] =
            traced_glyph(set[static_cast<std::size_t>(c + first_character)]);
        font.widths[static_cast<std::size_t>(c)] = bitmap_cell_px;
    }
    return font;
}

// ---- Stroke fonts -------------------------------------------------------

struct FPoint {
    double x = 0;
    double y = 0;
};
using FStroke = std::vector<FPoint>;
using FOutline = std::vector<FStroke>;

// How font units become pixels: x from the left bearing, y from the base
// line; above and below the base line scale separately so that descenders
// fit the font's few rows under the line.
struct StrokeStyle {
    const char* file;
    double x_scale;
    double up_scale;
    double down_scale;
    int ascent_px;       // rows above the base line
    int descent_px;      // rows below it
    int spacing_px = 0;  // added to every advance
};

FOutline to_float(const Outline& outline, double dx = 0) {
    FOutline result;
    for (const Stroke& stroke : outline) {
        FStroke f;
        for (const Point& p : stroke)
            f.push_back({p.x + dx, static_cast<double>(p.y)});
        result.push_back(f);
    }
    return result;
}

int rounded(double v) {
    return static_cast<int>(std::lround(v));
}

// Points above the base line have a negative offset and use up_scale, points below use down_scale,
// and rows are clamped to [-ascent_px, descent_px]: with up_scale 0.56 and ascent 14, a point 30
// units up gives -16.8, rounds to -17 and is clamped to -14.
Outline to_pixels(const FOutline& outline, const StrokeStyle& style) {
    Outline result;
    for (const FStroke& stroke : outline) {
        Stroke s;
        for (const FPoint& p : stroke) {
            const double above = p.y - hershey_base_line;
            int y = rounded(above * (above < 0 ? style.up_scale : style.down_scale));
            y = std::clamp(y, -style.ascent_px, style.descent_px);
            s.push_back({rounded(p.x * style.x_scale), y});
        }
        result.push_back(s);
    }
    return without_repeats(result);
}

// Drops points that continue the previous step's direction exactly.
Outline merged_straight_runs(const Outline& outline) {
    Outline result;
    for (const Stroke& stroke : outline) {
        Stroke kept;
        for (const Point& p : stroke) {
            if (kept.size() >= 2) {
                const Point a = kept[kept.size() - 2];
                const Point b = kept.back();
                const long cross =
                    static_cast<long>(b.x - a.x) * (p.y - b.y) - static_cast<long>(b.y - a.y) * (p.x - b.x);
                const long dot =
                    static_cast<long>(b.x - a.x) * (p.x - b.x) + static_cast<long>(b.y - a.y) * (p.y - b.y);
                // Collinear and pointing the same way, so the middle point is replaced:
                // (0,0),(1,0),(3,0) keeps (0,0),(3,0). A turn back such as (0,0),(2,0),(1,0) has
                // dot -2 and keeps all three.
                if (cross == 0 && dot > 0) {
                    kept.back() = p;
                    continue;
                }
            }
            kept.push_back(p);
        }
        result.push_back(kept);
    }
    return result;
}

// Removes the points of a stroke that lie within tolerance of the line
// through their neighbours (Douglas-Peucker), for glyphs too long to store.
void simplify_into(const Stroke& s, std::size_t first, std::size_t last, double tolerance, Stroke& out) {
    // Appends the kept points after s[first] through s[last]; the caller supplies s[first].
    // Distance is to the chord, or to s[first] when the chord has zero length. The farthest point
    // splits the span if beyond tolerance and is appended once, by the left half.
    double worst = 0;
    std::size_t worst_at = first;
    const double dx = s[last].x - s[first].x;
    const double dy = s[last].y - s[first].y;
    const double length = std::hypot(dx, dy);
    for (std::size_t i = first + 1; i < last; ++i) {
        const double d = length == 0
                             ? std::hypot(s[i].x - s[first].x, s[i].y - s[first].y)
                             : std::abs(dx * (s[first].y - s[i].y) - dy * (s[first].x - s[i].x)) / length;
        if (d > worst) {
            worst = d;
            worst_at = i;
        }
    }
    if (worst > tolerance) {
        simplify_into(s, first, worst_at, tolerance, out);
        simplify_into(s, worst_at, last, tolerance, out);
    } else {
        out.push_back(s[last]);
    }
}

Outline simplified(const Outline& outline, double tolerance) {
    Outline result;
    for (const Stroke& s : outline) {
        // The first point always stays, and a one-point stroke is kept as it is.
        Stroke out{s.front()};
        if (s.size() > 1) simplify_into(s, 0, s.size() - 1, tolerance, out);
        result.push_back(out);
    }
    return result;
}

// Drops the strokes that reach no further than limit pixels (the serif
// wedges of the heavy roman), which small sizes cannot show anyway.
Outline without_short_strokes(const Outline& outline, int limit) {
    Outline kept;
    for (const Stroke& s : outline) {
        const Bounds box = bounds_of({s});
        // A one-point stroke always stays; any other must span more than limit pixels on its
        // larger side, so with limit 2 a stroke 2 by 1 pixels is dropped.
        if (s.size() == 1 || std::max(box.max_x - box.min_x, box.max_y - box.min_y) > limit)
            kept.push_back(s);
    }
    return kept;
}

// The glyph string from the origin through the outline to (advance, 0);
// outlines too long for a font item are simplified step by step.
std::string glyph_string(const Outline& outline, int advance) {
    Outline shape = merged_straight_runs(without_repeats(outline));
    // Each try encodes the shape simplified on the previous pass, so the first try is unsimplified
    // and the one that throws, at 3.25, used tolerance 3.
    for (double tolerance = 0.5;; tolerance += 0.25) {
        std::string encoded = encode_outline(shape, {0, 0}, {advance, 0});
        if (encoded.size() <= static_cast<std::size_t>(max_glyph_length)) return encoded;
        if (tolerance > 3) throw std::runtime_error("a glyph too complex for a font item: " + encoded);
        shape = merged_straight_runs(without_repeats(simplified(shape, tolerance)));
        // Also from tolerance 1, strokes spanning no more than twice the tolerance, truncated, are
        // dropped: 2 pixels at 1 and 1.25, 3 at 1.5.
        if (tolerance >= 1) shape = without_short_strokes(shape, static_cast<int>(tolerance * 2));
    }
}

// Keeps the parts of every stroke on one side of the vertical line x = cut.
FOutline clipped(const FOutline& outline, double cut, bool keep_right) {
    auto inside = [&](const FPoint& p) { return keep_right ? p.x >= cut : p.x <= cut; };
    FOutline result;
    for (const FStroke& stroke : outline) {
        FStroke current;
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            const FPoint& p = stroke[i];
            if (i > 0) {
                const FPoint& q = stroke[i - 1];
                // A segment crossing the cut gets its crossing point, which ends the piece on one
                // side or starts the next; a point exactly on the cut is inside for both sides.
                // Sides differ only when q.x and p.x differ, so the divisor is never zero.
                if (inside(q) != inside(p)) {
                    // With q (4,0), p (12,8) and cut 8, t is 0.5 and the point is (8,4).
                    const double t = (cut - q.x) / (p.x - q.x);
                    current.push_back({cut, q.y + t * (p.y - q.y)});
                }
            }
            if (inside(p)) {
                current.push_back(p);
            } else if (!current.empty()) {
                result.push_back(current);
                current.clear();
            }
        }
        if (!current.empty()) result.push_back(current);
    }
    return result;
}

FOutline shifted(const FOutline& outline, double dx) {
    FOutline moved = outline;
    for (auto& stroke : moved) {
        for (auto& p : stroke)
            p.x += dx;
    }
    return moved;
}

void append(FOutline& to, const FOutline& more) {
    to.insert(to.end(), more.begin(), more.end());
}

struct Scaled {
    Outline outline;
    int advance = 0;
};

// A glyph in pixels, its left bearing at x = 0 and nothing drawn left of it.
Scaled scaled_glyph(const FOutline& outline, double advance_units, const StrokeStyle& style) {
    // The advance is the scaled advance plus spacing_px; a glyph with no strokes returns with just
    // that.
    Scaled result{to_pixels(outline, style), rounded(advance_units * style.x_scale) + style.spacing_px};
    if (result.outline.empty()) return result;
    const Bounds box = bounds_of(result.outline);
    // Ink left of x = 0 moves the glyph right and widens the advance by the same amount: min_x -2
    // with advance 10 shifts by 2 and advances 12.
    if (box.min_x < 0) {
        result.outline = dova::diskette::shifted(result.outline, -box.min_x, 0);
        result.advance -= box.min_x;
    }
    result.advance = std::max(result.advance, bounds_of(result.outline).max_x);
    return result;
}

FOutline local_outline(const HersheyGlyph& g) {
    return to_float(g.strokes, -g.left);
}

const HersheyGlyph& glyph_of(const std::vector<HersheyGlyph>& glyphs, int character) {
    // A character below first_character wraps to a huge index and throws as well.
    const auto index = static_cast<std::size_t>(character - first_character);
    if (index >= glyphs.size()) throw std::runtime_error("a stroke font without the character");
    return glyphs[index];
}

std::vector<HersheyGlyph> stroke_font(const std::filesystem::path& dir, const StrokeStyle& style) {
    auto glyphs = load_hershey_file(dir / (std::string(style.file) + ".jhf"));
    if (glyphs.size() < 95) throw std::runtime_error(std::string("short stroke font ") + style.file);
    return glyphs;
}

// The outline moved to the middle of a fixed cell, narrowed when wider
// than the cell less one column of spacing.
Outline centred_in_cell(Outline outline, int cell_px) {
    const Bounds box = bounds_of(outline);
    const int width = box.max_x - box.min_x;
    const int widest = cell_px - 2;
    if (width > widest) {
        for (Stroke& stroke : outline) {
            for (Point& p : stroke)
                p.x = box.min_x + rounded((p.x - box.min_x) * widest / static_cast<double>(width));
        }
        outline = without_repeats(outline);
    }
    const int drawn = std::min(width, widest);
    // Centres within cell_px - 1 columns: a glyph 10 wide in a 16-pixel cell gets its left edge at
    // (15 - 10) / 2 = 2.
    return dova::diskette::shifted(outline, (cell_px - 1 - drawn) / 2 - box.min_x, 0);
}

// Font 2: a plain sans centred in fixed 16-pixel cells.
FontDesign fixed_sans(const std::filesystem::path& dir) {
    constexpr int cell_px = 16;
    const StrokeStyle style{"futural", 0.62, 0.56, 0.43, 14, 3};
    const auto glyphs = stroke_font(dir, style);
    FontDesign font;
    font.number = 2;
    for (int c = first_character; c < first_character + font_glyphs; ++c) {
        const auto slot = static_cast<std::size_t>(c - first_character);
        font.widths[slot] = cell_px;
        // Codes from 127 on take no stroke glyph and are encoded blank with the full cell advance.
        if (c >= 127) {
            font.glyphs[slot] = glyph_string({}, cell_px);
            continue;
        }
        const HersheyGlyph& g = glyph_of(glyphs, c);
        Outline outline = to_pixels(local_outline(g), style);
        if (!outline.empty()) outline = centred_in_cell(outline, cell_px);
        font.glyphs[slot] = glyph_string(outline, cell_px);
    }
    return font;
}

// Fonts 3 to 5 share this: every character of the stroke font, blank
// special glyphs unless the font replaces them.
FontDesign proportional_font(int number, const std::vector<HersheyGlyph>& glyphs, const StrokeStyle& style) {
    FontDesign font;
    font.number = number;
    for (int c = first_character; c < 127; ++c) {
        const auto slot = static_cast<std::size_t>(c - first_character);
        const HersheyGlyph& g = glyph_of(glyphs, c);
        const Scaled s = scaled_glyph(local_outline(g), g.right - g.left, style);
        font.widths[slot] = s.advance;
        font.glyphs[slot] = glyph_string(s.outline, s.advance);
    }
    for (int c = 127; c < first_character + font_glyphs; ++c) {
        const auto slot = static_cast<std::size_t>(c - first_character);
        font.widths[slot] = 0;
        font.glyphs[slot] = "";
    }
    return font;
}

FontDesign clean_roman(const std::filesystem::path& dir) {
    const StrokeStyle style{"rowmand", 0.7, 0.64, 0.43, 16, 3, 1};
    return proportional_font(3, stroke_font(dir, style), style);
}

// Font 4. Every capital starts with an ornament, a rule broken by a diamond;
// the letters the TEXT tool prefixes get their ornament and left-hand part
// from the special glyph in front of them.
constexpr double ornament_units = 5;

// A rule from y -12 to -5, a diamond from -5 to 2 around x = 2, and a rule from 2 to 9, in the
// units of local_outline.
FOutline ornament() {
    return {{{2, -12}, {2, -5}}, {{2, -5}, {4, -1.5}, {2, 2}, {0, -1.5}, {2, -5}}, {{2, 2}, {2, 9}}};
}

// Binds one special glyph to the letters that share a left-hand part: the special draws the
// ornament and the representative up to the cut, each listed letter only what lies right of it.
struct SharedPart {
    int special;          // 127..132
    char representative;  // the letter whose left-hand part is drawn
    const char* letters;
    bool cut_at_centre;  // else just right of the stem
};

constexpr double stem_cut_units = 8;

constexpr std::array<SharedPart, 6> shared_parts{{{127, 'B', "BEHKLR", false},
                                                  {128, 'O', "OQ", true},
                                                  {129, 'V', "VY", false},
                                                  {130, 'S', "S", true},
                                                  {131, 'G', "G", true},
                                                  {132, 'U', "U", false}}};

// Centre cuts fall at half the representative's advance, rounded down: an advance of 21 units cuts
// at 10.
double cut_of(const SharedPart& part, const HersheyGlyph& representative) {
    return part.cut_at_centre ? std::floor((representative.right - representative.left) / 2.0)
                              : stem_cut_units;
}

FontDesign decorated_roman(const std::filesystem::path& dir) {
    const StrokeStyle style{"rowmant", 1.0, 1.0, 0.86, 25, 6};
    const auto glyphs = stroke_font(dir, style);
    FontDesign font = proportional_font(4, glyphs, style);
    auto put = [&](int c, const FOutline& outline, double advance_units) {
        const auto slot = static_cast<std::size_t>(c - first_character);
        const Scaled s = scaled_glyph(outline, advance_units, style);
        font.widths[slot] = s.advance;
        font.glyphs[slot] = glyph_string(s.outline, s.advance);
    };
    // Every capital first gets the ornament and its whole letter, advancing ornament_units plus
    // its own width.
    for (char c = 'A'; c <= 'Z'; ++c) {
        const HersheyGlyph& g = glyph_of(glyphs, c);
        FOutline whole = ornament();
        append(whole, shifted(local_outline(g), ornament_units));
        put(c, whole, ornament_units + g.right - g.left);
    }
    // Runs after the capital loop, so each listed letter's ornamented glyph is replaced by its
    // right-hand part, moved left until the cut lies at x = 0.
    for (const SharedPart& part : shared_parts) {
        const HersheyGlyph& rep = glyph_of(glyphs, part.representative);
        const double cut = cut_of(part, rep);
        FOutline left = ornament();
        append(left, shifted(clipped(local_outline(rep), cut, false), ornament_units));
        put(part.special, left, ornament_units + cut);
        for (const char* letter = part.letters; *letter != '\0'; ++letter) {
            const HersheyGlyph& g = glyph_of(glyphs, *letter);
            // The letter advances its width less the cut, so in font units special plus letter
            // advance as the ornament plus the whole letter.
            put(*letter, shifted(clipped(local_outline(g), cut, true), -cut), g.right - g.left - cut);
        }
    }
    return font;
}

// Font 5. Special glyphs are lead-in strokes drawn before some first
// letters; a few letters reach past their advance by what the TEXT tool
// adds when they end a line.
struct LeadIn {
    int special;
    FOutline strokes;  // font units, origin at x = 0 on the base line y = 9
    double advance_units;
};

// Only specials 127, 128, 130 and 132 are given strokes; 129 and 131 keep the blank glyph and zero
// width.
std::vector<LeadIn> lead_ins() {
    return {
        {127, {{{0, 4}, {-1, 6}, {-1, 8}, {1, 10}, {4, 10}, {7, 8}, {9, 6}}}, 9},
        {128, {{{3, 11}, {1, 11}, {0, 9}, {1, 6}, {3, 2}, {5, -2}, {7, -6}, {8, -9}}}, 8},
        {130, {{{0, 9}, {2, 9}, {4, 8}, {6, 6}, {7, 4}}}, 7},
        {132, {{{0, 9}, {2, 9}, {4, 7}, {5, 5}}}, 5},
    };
}

struct Overhang {
    char letter;
    int extra_px;
};
constexpr std::array<Overhang, 7> overhangs{
    {{'T', 1}, {'V', 1}, {'Z', 1}, {'X', 2}, {'/', 2}, {'N', 3}, {'W', 3}}};

FontDesign flowing_script(const std::filesystem::path& dir) {
    const StrokeStyle style{"scriptc", 0.9, 1.0, 0.9, 25, 11};
    const auto glyphs = stroke_font(dir, style);
    FontDesign font = proportional_font(5, glyphs, style);
    for (const LeadIn& lead : lead_ins()) {
        const auto slot = static_cast<std::size_t>(lead.special - first_character);
        const Scaled s = scaled_glyph(lead.strokes, lead.advance_units, style);
        font.widths[slot] = s.advance;
        font.glyphs[slot] = glyph_string(s.outline, s.advance);
    }
    for (const Overhang& o : overhangs) {
        const HersheyGlyph& g = glyph_of(glyphs, o.letter);
        Scaled s = scaled_glyph(local_outline(g), g.right - g.left, style);
        // The advance becomes the rightmost drawn column less extra_px, at least 1: ink reaching
        // column 20 with extra 3 advances 17, overriding the width proportional_font gave.
        const int reach = bounds_of(s.outline).max_x;
        s.advance = std::max(1, reach - o.extra_px);
        const auto slot = static_cast<std::size_t>(o.letter - first_character);
        font.widths[slot] = s.advance;
        font.glyphs[slot] = glyph_string(s.outline, s.advance);
    }
    return font;
}

}  // namespace

// Fonts 1 to 5 only; any other number throws, and font 1 does not read hershey_dir.
FontDesign design_font(int font, const std::filesystem::path& hershey_dir) {
    switch (font) {
        case 1:
            return bitmap_font();
        case 2:
            return fixed_sans(hershey_dir);
        case 3:
            return clean_roman(hershey_dir);
        case 4:
            return decorated_roman(hershey_dir);
        case 5:
            return flowing_script(hershey_dir);
        default:
            throw std::runtime_error("no such font");
    }
}

int text_width_px(const FontDesign& font, const std::string& text) {
    const FontMetrics& metrics = font_metrics(font.number);
    // A fixed font measures character count times the cell less one, so three characters in a
    // 16-pixel cell measure 47 and an empty text -1; a proportional font sums each byte's stored
    // glyph width.
    if (!metrics.proportional) return static_cast<int>(text.size()) * metrics.cell_width_px - 1;
    int width = 0;
    for (const unsigned char c : text)
        width += font.widths[static_cast<std::size_t>(glyph_code_of(c))];
    return width;
}

// A proportional font writes one width per line first; every font then writes one double-quoted
// glyph string per line, each line ended by CR LF.
std::string font_file_bytes(const FontDesign& font) {
    std::string bytes;
    if (font_metrics(font.number).proportional) {
        for (int w : font.widths)
            bytes += std::to_string(w) + "\r\n";
    }
    for (const std::string& glyph : font.glyphs)
        bytes += "\"" + glyph + "\"\r\n";
    return bytes;
}

}  // namespace dova::diskette
