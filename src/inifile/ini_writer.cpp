#include "inifile/ini_writer.h"

#include "console/read_reply.h"
#include "files/file_names.h"
#include "files/replacement_file.h"
#include "inifile/ini_lines.h"

namespace quorvant {

void writeIniFile(Console& console, ErrorTrap& trap, std::string& iniFileName, const SampleSet& sample,
                  const FieldLayout& layout) {
  // Until commit the old file stays as it is; leaving this function by any
  // error or request to end removes the unfinished file.
  ReplacementFile file;
  trap.guard([&] { file.create(iniFileName); });
  file.write(iniPreamble());

  console.writeLine("Enter a one-line description of the input data file.");
  const std::string description = readText(console, "     ' ");
  file.write(iniDescriptionAndLayout(description, sample, layout));
  file.commit();

  console.lineEnd();
  console.writeText("Initialization parameters written to ");
  console.writeDataLine(fileNameForScreen(iniFileName));
}

}  // namespace quorvant
