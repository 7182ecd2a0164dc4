#include "sample/sample_reader.h"

#include <optional>

#include "sample/sample_file.h"
#include "sample/sample_records.h"

namespace quorvant {

SampleSet readSampleSet(Console& console, ErrorTrap& trap, std::string& inputFileName) {
  std::optional<SampleFile> file;
  // The trap's handler may replace inputFileName and run the open again, so
  // the name is read inside.
  trap.guard([&] { file.emplace(SampleFile::open(inputFileName)); });
  if (!file) {
    // A handler went on past a failed open: there is nothing to read.
    raiseError(kBadFileNameOrNumber);
  }
  // A break or an end request must not wait for a slow device's data.
  file->setDataWait([&console](int fd) { console.waitForData(fd); });
  // The file closes as this returns, before anything else happens.
  return readSampleRecords(console, *file, file->isDevice());
}

}  // namespace quorvant
