// Makes a graph object ready for either plotter language: the text height of
// a text object, and an ellipse turned into a drawing of straight segments by
// the point-list conversion.
#pragma once

#include "plotter/plot_object.h"
#include "tools/point_list.h"

namespace dova {

// The most segments an ellipse is drawn with: its points (segments + 1) must
// fit the point list.
inline constexpr int max_ellipse_segments = max_points - 1;

// Prepares object in place and returns the text height h (the font's baseline
// offset) for a text object, 0 otherwise. An ellipse uses `points` as working
// space and becomes kind 'D' at scale 4; one too narrow to have segments
// becomes a drawing without strings and plots nothing.
int prepare_object(PlotObject& object, PointList& points);

}  // namespace dova
