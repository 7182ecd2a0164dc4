// The lines of the initialization file, in the two parts that are written
// before and after the user types the description.
#pragma once

#include <string>
#include <string_view>

#include "editor/field_layout.h"
#include "sample/sample_set.h"

namespace quorvant {

// Lines 1 to 17: the fixed settings and the information lines, CR LF each.
std::string iniPreamble();

// Lines 18 to 27: the description comment and the nine layout keys, CR LF each.
std::string iniDescriptionAndLayout(std::string_view description, const SampleSet& sample,
                                    const FieldLayout& layout);

// The 27 lines of the file, each ended by CR LF.
std::string iniFileContent(const std::string& description, const SampleSet& sample,
                           const FieldLayout& layout);

}  // namespace quorvant
