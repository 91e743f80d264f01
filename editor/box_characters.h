// The single-line box-drawing characters of the adapter's character set
// (code page 437), for the editor's menu and keypad diagram.
#pragma once

namespace dova::box {

inline constexpr char horizontal = '\xC4';
inline constexpr char vertical = '\xB3';
inline constexpr char top_left = '\xDA';
inline constexpr char top_tee = '\xC2';
inline constexpr char top_right = '\xBF';
inline constexpr char left_tee = '\xC3';
inline constexpr char cross = '\xC5';
inline constexpr char right_tee = '\xB4';
inline constexpr char bottom_left = '\xC0';
inline constexpr char bottom_tee = '\xC1';
inline constexpr char bottom_right = '\xD9';

}  // namespace dova::box
