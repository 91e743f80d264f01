/*
 * Computes the GEOM tool's curves around the screen point (160, 100) and the caps its dialogue
 * puts on their values. curve_point gives one point of a pattern at an angle. generate_curve steps
 * that angle from 0 in N equal parts of cycles x 2 pi and rounds each point into a copy of the
 * point list. The copy replaces the caller's list only when all N + 1 points are 16-bit integers.
 * The limit functions bound a, b and N, and curve_cycles turns the typed cycle count into the
 * value CurveValues carries.
 */
#include "tools/geom_curves.h"

#include <algorithm>
#include <cmath>

#include "platform/failure.h"

namespace dova {

namespace {

constexpr float two_pi = 6.283185f;
// Points per unit of radius for a polygon: a = 10 allows round(62.8315) = 63 points.
constexpr float polygon_points_per_radius = 6.28315f;
constexpr float involute_turns_times_radius = 15.7563f;  // 99 / 2 pi: the involute stays within 99 pixels
constexpr float sinusoid_length_px = 319.0f;
constexpr float turns_per_radian = 0.1591549f;  // 1 / 2 pi
// Every pattern is centred on this point.
constexpr float centre_x = 160.0f;
constexpr float centre_y = 100.0f;

struct CurvePoint {
    float x;
    float y;
};

CurvePoint curve_point(const CurveValues& values, float theta) {
    const float a = values.a;
    const float b = values.b;
    switch (values.pattern) {
        case Pattern::polygon:
            return {a * std::cos(theta) + centre_x, a * std::sin(theta) + centre_y};
        case Pattern::involute:
            return {(theta * std::sin(theta) + std::cos(theta)) * a + centre_x,
                    (std::sin(theta) - theta * std::cos(theta)) * a + centre_y};
        case Pattern::hypocycloid: {
            const float d = a - b;
            // The rolling circle of radius b turns (a - b) / b times per turn of theta.
            const float phi = theta * d / b;
            return {d * std::cos(theta) + b * std::cos(phi) + centre_x,
                    (centre_y - b * std::sin(phi)) + d * std::sin(theta)};
        }
        case Pattern::epicycloid: {
            const float e = a + b;
            const float phi = theta * e / b;
            return {(centre_x - b * std::cos(phi)) + e * std::cos(theta),
                    (centre_y - b * std::sin(phi)) + e * std::sin(theta)};
        }
        case Pattern::rose: {
            const float r = a * std::sin(b * theta);
            return {r * std::cos(theta) + centre_x, r * std::sin(theta) + centre_y};
        }
        case Pattern::sinusoid:
            // x moves on one pixel per radian / 2 pi, so over cycles x 2 pi it covers cycles
            // pixels, and sin(theta / b) repeats every b pixels. For example, b = 40 with 2 typed
            // cycles gives cycles 80, x from 160 to 240 and two periods.
            return {theta * turns_per_radian + centre_x, a * std::sin(theta / b) + centre_y};
    }
    // Reached only for a value outside the six patterns.
    throw Failure(code::illegal_function_call);
}

// Halves away from zero; false for a value that is no 16-bit integer.
bool round_coordinate(float value, int& rounded) {
    // Halves go away from zero (2.5 to 3, -2.5 to -3). The negated test also rejects NaN and
    // infinities.
    const float nearest = std::round(value);
    if (!(nearest >= -32768.0f && nearest <= 32767.0f)) return false;
    rounded = static_cast<int>(nearest);
    return true;
}

int round_float(float value) {
    int rounded = 0;
    if (!round_coordinate(value, rounded)) throw Failure(code::overflow);
    return rounded;
}

}  // namespace

int first_value_limit(Pattern pattern) {
    switch (pattern) {
        case Pattern::involute:
            return 15;
        case Pattern::epicycloid:
            return 90;
        default:
            return 99;
    }
}

int second_value_limit(Pattern pattern, float a) {
    switch (pattern) {
        case Pattern::epicycloid:
            // The epicycloid reaches a + 2b from the centre, so b gets at most half of what 99
            // leaves. For example, a = 50 allows 49 / 2 = 24, with integer division dropping the
            // half.
            return round_float(99.0f - a) / 2;
        case Pattern::sinusoid:
            return 319;
        default:
            return 99;
    }
}

int points_limit(Pattern pattern, float a) {
    if (pattern != Pattern::polygon) return max_points;
    return std::min(round_float(a * polygon_points_per_radius), max_points);
}

float curve_cycles(Pattern pattern, float a, float b, float typed) {
    switch (pattern) {
        case Pattern::polygon:
            return 1.0f;
        case Pattern::involute:
            // a = 5 allows at most 15.7563 / 5, about 3.15 turns.
            return std::min(typed, involute_turns_times_radius / a);
        case Pattern::sinusoid:
            // b = 100 with 5 typed cycles gives min(5, 3.19) x 100 = 319 pixels.
            return std::min(typed, sinusoid_length_px / b) * b;
        default:
            return typed;
    }
}

bool generate_curve(const CurveValues& values, PointList& points) {
    const int n = values.points;
    // Checked before the list is touched.
    if (n < 1 || n >= max_converted_points) throw Failure(code::subscript_out_of_range);
    // Works on a copy, so a coordinate that fails returns with the caller's list unchanged.
    PointList curve = points;
    // For a polygon with a = 10 and N = 4, the step is pi / 2. The points are (170, 100), (160,
    // 110), (150, 100), (160, 90) and back to (170, 100), which closes the square.
    const float step = (values.cycles / static_cast<float>(n)) * two_pi;
    float theta = 0.0f;
    // Fills slots 1 to n + 1; slot 0 is not touched.
    for (int i = 1; i <= n + 1; ++i) {
        const CurvePoint point = curve_point(values, theta);
        const auto slot = static_cast<std::size_t>(i);
        if (!round_coordinate(point.x, curve.x[slot]) || !round_coordinate(point.y, curve.y[slot]))
            return false;
        curve.pen[slot] = pen_draw;
        theta += step;
    }
    // Slot 1 was set to draw in the loop and becomes the move that starts the curve.
    curve.pen[1] = pen_move;
    curve.count = n + 1;
    points = curve;
    return true;
}

}  // namespace dova
