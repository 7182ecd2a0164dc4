// The lines of the initialization file, in the two parts that are written
// before and after the user types the description.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "editor/field_layout.h"
#include "sample/sample_set.h"

namespace quorvant {

// The nine layout keys in the order of the file: the two sample lengths, NAME,
// RESPONSES1, ShortFirst, RESPONSES2.
inline constexpr std::array<std::string_view, 9> kLayoutKeys = {
    "Format1Length1",    "Format1Length2",        "Format1NameStart",
    "Format1NameLength", "Format1ResponseStart",  "Format1ResponseLength",
    "Format1ShortFirst", "Format1Response2Start", "Format1Response2Length",
};

// Lines 1 to 17: the fixed settings and the information lines, CR LF each.
std::string iniPreamble();

// Lines 18 to 27: the description comment and the nine layout keys, CR LF each.
std::string iniDescriptionAndLayout(std::string_view description, const SampleSet& sample,
                                    const FieldLayout& layout);

// The nine layout lines, each ended by `lineEnd`: "Format1Length1 = 143 ".
std::string iniLayoutLines(Int16 length1, Int16 length2, const FieldLayout& layout, std::string_view lineEnd);

// The 27 lines of the file, each ended by CR LF.
std::string iniFileContent(const std::string& description, const SampleSet& sample,
                           const FieldLayout& layout);

}  // namespace quorvant
