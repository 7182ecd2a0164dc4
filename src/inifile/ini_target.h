// Offering the initialization file, settling its name and confirming an overwrite.
#pragma once

#include <string>

#include "console/console.h"
#include "editor/field_layout.h"
#include "editor/screen_geometry.h"
#include "error_handling/error_trap.h"
#include "sample/sample_set.h"

namespace quorvant {

void offerIniFile(Console& console, ErrorTrap& trap, std::string& iniFileName, const SampleSet& sample,
                  const FieldLayout& layout, const ScreenGeometry& geometry);

}  // namespace quorvant
