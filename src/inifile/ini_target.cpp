#include "inifile/ini_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "console/read_reply.h"
#include "console/reply_parsing.h"
#include "core/error.h"
#include "core/pc_colour.h"
#include "files/file_errors.h"
#include "files/retry_interrupted.h"
#include "inifile/ini_questions.h"
#include "inifile/ini_writer.h"

namespace quorvant {

namespace {

void blankPromptRow(Console& console, int row) {
  console.moveCursor(row, 1);
  console.writeText(std::string(80, ' '));
  console.moveCursor(row, 1);
}

// The existence test: opens the file for reading and closes it again. A
// missing file raises 53; a folder cannot be read as a file (75). A FIFO is
// opened without waiting for a writer.
void openAndClose(const std::string& name) {
  checkFileName(name);
  const int fd =
      retryInterrupted([&] { return ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY); });
  if (fd < 0) raiseError(openErrorNumber(name, errno));
  struct stat info {};
  const bool isFolder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
  ::close(fd);
  if (isFolder) raiseError(kPathFileAccessError);
}

// Whether a file stands at `iniFileName`. The trap may ask for another name
// and test again (`iniFileName` becomes the name tested last); a missing file
// is the one failure it goes on past.
bool iniFileExists(ErrorTrap& trap, std::string& iniFileName) {
  const Guarded tested = trap.guard(iniFileName, openAndClose);
  iniFileName = tested.name;
  return tested.completed;
}

// Asks for names until one is free or the user agrees to overwrite it; true
// when the settled name is a file the user agreed to overwrite. A name that
// came from the command line is taken as it is.
bool settleIniFileName(Console& console, ErrorTrap& trap, std::string& iniFileName) {
  bool settled = false;
  bool exists = false;
  while (!settled) {
    if (iniFileName.empty()) iniFileName = askIniFileName(console);
    settled = true;
    exists = iniFileExists(trap, iniFileName);
    if (exists) {
      settled = confirmOverwrite(console, iniFileName);
      if (!settled) iniFileName.clear();
    }
  }
  return exists;
}

}  // namespace

void offerIniFile(Console& console, ErrorTrap& trap, std::string& iniFileName, const SampleSet& sample,
                  const FieldLayout& layout, const ScreenGeometry& geometry) {
  blankPromptRow(console, geometry.promptRow);
  console.setColour(pc_colour::kQuestion);
  trap.select(Handler::kIniFile);
  const std::string reply = readText(console, "Make a FILENAME.ini file [No]", {.questionMark = true});
  // Back to the usual screen height whatever the answer.
  if (geometry.rows != kUsualRows) console.setRowCount(kUsualRows);
  if (!startsWithYes(reply)) return;
  const Existing existing =
      settleIniFileName(console, trap, iniFileName) ? Existing::kReplace : Existing::kKeep;
  writeIniFile(console, trap, iniFileName, existing, sample, layout);
}

}  // namespace quorvant
