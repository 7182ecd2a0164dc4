/*
 * Treats "-" as standard input, both when opening the data and when naming it in messages; other
 * names are opened as files and shown printable.
 */
#include "whole_file/data_input.h"

#include "core/printable_text.h"

namespace quorvant {

bool isStandardInput(const std::string& dataName) { return dataName == "-"; }

SampleFile openData(const std::string& dataName) {
  return isStandardInput(dataName) ? SampleFile::standardInput() : SampleFile::open(dataName);
}

std::string shownDataName(const std::string& dataName) {
  return isStandardInput(dataName) ? "(standard input)" : printableName(dataName);
}

}  // namespace quorvant
