// The program-wide state, alive for the whole run.
#pragma once

#include <optional>
#include <string>

#include "editor/field_layout.h"
#include "editor/screen_geometry.h"
#include "error_handling/error_trap.h"
#include "sample/sample_set.h"

namespace quorvant {

struct ProgramState {
  explicit ProgramState(Console& console) : trap(console) {}

  std::string inputFileName;
  std::string iniFileName;
  SampleSet sample;
  FieldLayout layout;
  // A saved layout the editor starts from instead of the estimates.
  std::optional<FieldLayout> startingLayout;
  // Shown on the message row as the editor starts.
  std::string startMessage;
  ScreenGeometry geometry;
  ErrorTrap trap;
};

}  // namespace quorvant
