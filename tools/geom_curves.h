// The six generated curves of the GEOM tool and the limits its dialogue puts
// on their values. Everything is computed in single precision; the angle is
// accumulated by repeated addition of its step, and every coordinate is
// rounded to the nearest integer with halves away from zero.
#pragma once

#include "tools/point_list.h"

namespace dova {

enum class Pattern { polygon = 1, involute, hypocycloid, epicycloid, rose, sinusoid };
inline constexpr int pattern_count = 6;

struct CurveValues {
    Pattern pattern = Pattern::polygon;
    float a = 0;       // radius, or the sinusoid's amplitude
    float b = 0;       // second radius, petal factor or wavelength (patterns 3 to 6)
    int points = 0;    // N: the curve has N + 1 points
    float cycles = 0;  // after the caps; for the sinusoid already its length in pixels
};

// Largest first value: 15 for the involute, 90 for the epicycloid, else 99.
int first_value_limit(Pattern pattern);

// Largest second value: 99, or round(99 - a) / 2 for the epicycloid, or 319
// for the sinusoid's wavelength.
int second_value_limit(Pattern pattern, float a);

// Largest number of points: round(a x 6.28315) for the polygon but not above
// 400, else 400.
int points_limit(Pattern pattern, float a);

// The typed number of cycles with the silent caps: at most 15.7563 / a turns
// of the involute, at most 319 / b periods of the sinusoid, whose cycles then
// become its length c x b in pixels. The polygon always has one.
float curve_cycles(Pattern pattern, float a, float b, float typed);

// Points 1..N+1 of the curve into the point list (N from 1 to 400), the
// first a move and the rest draws. False when a coordinate cannot be computed
// (values so extreme that an angle leaves the single-precision range); the
// list is then left unchanged.
bool generate_curve(const CurveValues& values, PointList& points);

}  // namespace dova
