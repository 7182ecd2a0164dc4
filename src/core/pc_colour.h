// The PC's colours, named by the role they play on the program's screens.
// The numbers are the PC's own (0 to 15); the terminal layer maps them.
#pragma once

namespace quorvant::pc_colour {

inline constexpr int kText = 7;       // texts, lengths, the colour every screen starts in
inline constexpr int kName = 10;      // NAME in the legend, the help pages and the preview
inline constexpr int kQuestion = 11;  // questions and prompts
inline constexpr int kLabel = 14;     // the labels of the editor's entries
inline constexpr int kBright = 15;    // start values and the first label of a sheet

}  // namespace quorvant::pc_colour
