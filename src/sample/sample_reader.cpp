#include "sample/sample_reader.h"

#include <optional>

#include "sample/sample_file.h"
#include "sample/sample_records.h"

namespace quorvant {

SampleSet readSampleSet(Console& console, ErrorTrap& trap, std::string& inputFileName) {
  std::optional<SampleFile> file;
  // The trap's handler may ask for another name and run the open again with it.
  const Guarded opened =
      trap.guard(inputFileName, [&](const std::string& name) { file.emplace(SampleFile::open(name)); });
  inputFileName = opened.name;
  if (!opened.completed) {
    // A handler went on past a failed open: there is nothing to read.
    raiseError(kBadFileNameOrNumber);
  }
  // A break or an end request must not wait for a slow device's data.
  file->setDataWait([&console](int fd) { console.waitForData(fd); });
  // The file closes as this returns, before anything else happens.
  return readSampleRecords(console, *file, file->isDevice());
}

}  // namespace quorvant
