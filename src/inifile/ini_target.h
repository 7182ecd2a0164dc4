// Offering the initialization file, settling its name and confirming an overwrite.
#pragma once

#include <string>

#include "console/console.h"
#include "editor/field_layout.h"
#include "run/error_trap.h"
#include "run/screen_geometry.h"
#include "sample/sample_set.h"

namespace quorvant {

void offerIniFile(Console& console, ErrorTrap& trap, std::string& iniFileName, const SampleSet& sample,
                  const FieldLayout& layout, const ScreenGeometry& geometry);

}  // namespace quorvant
