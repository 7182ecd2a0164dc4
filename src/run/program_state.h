// The program-wide state, alive for the whole run.
#pragma once

#include <string>

#include "editor/field_layout.h"
#include "run/error_trap.h"
#include "run/screen_geometry.h"
#include "sample/sample_set.h"

namespace quorvant {

struct ProgramState {
  explicit ProgramState(Console& console) : trap(console, inputFileName, iniFileName) {}

  std::string inputFileName;
  std::string iniFileName;
  SampleSet sample;
  FieldLayout layout;
  ScreenGeometry geometry;
  ErrorTrap trap;
};

}  // namespace quorvant
