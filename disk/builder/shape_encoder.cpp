/*
 * Turns outlines into shape strings and cuts long strings into record-sized pieces.
 * in_drawing_order reorders and reverses strokes greedily by distance, encoded then walks them
 * with a tracked pen position, emitting pen-up moves between strokes and drawing moves along them
 * through move_between and relative_move. split_shape works only on the finished text, cutting at
 * command letters.
 */
#include "disk/builder/shape_encoder.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace dova::diskette {
namespace {

// A length of 1 drops the count, so a unit step is "R" or "E", not "R1".
std::string with_length(char letter, int length) {
    return length == 1 ? std::string(1, letter) : letter + std::to_string(length);
}

// The move from `from` to `to`, or nothing when they are the same point.
std::string move_between(Point from, Point to, bool draw) {
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    if (dx == 0 && dy == 0) return {};
    return (draw ? "" : "B") + relative_move(dx, dy);
}

// City-block distance, used only to rank stroke ends against each other.
int distance(Point a, Point b) {
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// The strokes reordered (and some reversed) so that each starts as near as
// possible to where the previous one ended: shorter pen-up moves, and
// strokes that meet end to end draw without any.
Outline in_drawing_order(Outline strokes, Point start) {
    Outline ordered;
    Point at = start;
    while (!strokes.empty()) {
        std::size_t best = 0;
        bool reverse = false;
        int best_distance = -1;
        // Greedy nearest end: a front wins ties against a back, and an earlier stroke wins ties
        // against a later one. Example: pen at (0,0), stroke (5,0)->(0,0) has front 5 and back 0,
        // so it is reversed and starts where the pen already is.
        for (std::size_t i = 0; i < strokes.size(); ++i) {
            const int to_front = distance(at, strokes[i].front());
            const int to_back = distance(at, strokes[i].back());
            if (best_distance < 0 || to_front < best_distance) {
                best = i;
                reverse = false;
                best_distance = to_front;
            }
            if (to_back < best_distance) {
                best = i;
                reverse = true;
                best_distance = to_back;
            }
        }
        Stroke next = strokes[best];
        strokes.erase(strokes.begin() + static_cast<std::ptrdiff_t>(best));
        if (reverse) std::reverse(next.begin(), next.end());
        at = next.back();
        ordered.push_back(std::move(next));
    }
    return ordered;
}

bool starts_command(char c) {
    return c >= 'A' && c <= 'Z' && c != 'B';
}

struct Encoded {
    std::string shape;
    Point end;  // where the last stroke leaves the pen
};

// An empty outline gives an empty shape with end equal to start.
Encoded encoded(const Outline& outline, Point start) {
    Encoded result{{}, start};
    // A reference into the result, so every update of the pen also updates the returned end point.
    Point& at = result.end;
    for (const Stroke& stroke : in_drawing_order(without_repeats(outline), start)) {
        // move_between yields nothing when the pen already sits on the stroke's first point, so
        // strokes joined end to end need no pen-up move.
        result.shape += move_between(at, stroke.front(), false);
        at = stroke.front();
        if (stroke.size() == 1) {
            result.shape += "R0";  // a dot
            continue;
        }
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            result.shape += move_between(at, stroke[i], true);
            at = stroke[i];
        }
    }
    return result;
}

}  // namespace

// Examples: (2,0) gives "R2", (-4,-4) gives "H4", (1,-1) gives "E", (3,-2) gives "M+3,-2".
std::string relative_move(int dx, int dy) {
    if (dx == 0 && dy == 0) return "R0";
    if (dy == 0) return with_length(dx > 0 ? 'R' : 'L', std::abs(dx));
    if (dx == 0) return with_length(dy > 0 ? 'D' : 'U', std::abs(dy));
    if (dx == dy) return with_length(dx > 0 ? 'F' : 'H', std::abs(dx));
    if (dx == -dy) return with_length(dx > 0 ? 'E' : 'G', std::abs(dx));
    // Only dx carries an explicit sign character; a negative dy gets its minus from to_string.
    return std::string("M") + (dx < 0 ? "-" : "+") + std::to_string(std::abs(dx)) + "," + std::to_string(dy);
}

std::string encode_outline(const Outline& outline, Point start) {
    return encoded(outline, start).shape;
}

std::string encode_outline(const Outline& outline, Point start, Point end) {
    Encoded result = encoded(outline, start);
    // The closing pen-up move is omitted when the last stroke already ends at end.
    return result.shape + move_between(result.end, end, false);
}

std::vector<std::string> split_shape(const std::string& shape, std::size_t max_length) {
    // Commands begin at a letter other than B, or at a B (which belongs to the next letter).
    std::vector<std::size_t> starts;
    // Example: "R5BM+3,-2D4" gives starts 0, 2 and 9, since the M after B is not a start and
    // neither are signs or digits.
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const bool after_b = i > 0 && shape[i - 1] == 'B';
        if ((shape[i] == 'B') || (starts_command(shape[i]) && !after_b)) starts.push_back(i);
    }
    starts.push_back(shape.size());
    std::vector<std::string> pieces;
    std::size_t piece_start = 0;
    for (std::size_t k = 1; k < starts.size(); ++k) {
        // When adding the next command would pass max_length, the piece ends at the previous
        // start. With max_length 8 the example gives "R5", "BM+3,-2", "D4".
        if (starts[k] - piece_start > max_length) {
            const std::size_t cut = starts[k - 1];
            if (cut == piece_start) throw std::runtime_error("a shape command longer than a record");
            pieces.push_back(shape.substr(piece_start, cut - piece_start));
            piece_start = cut;
        }
    }
    if (piece_start < shape.size()) pieces.push_back(shape.substr(piece_start));
    return pieces;
}

}  // namespace dova::diskette
