#include "whole_file/whole_file_mode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "core/error.h"
#include "core/printable_text.h"
#include "files/replacement_file.h"
#include "sample/record_source.h"
#include "whole_file/check_report.h"
#include "whole_file/csv_rows.h"
#include "whole_file/data_input.h"
#include "whole_file/diagnostics.h"
#include "whole_file/layout_loading.h"
#include "whole_file/mode_failure.h"
#include "whole_file/output_channel.h"
#include "whole_file/response_set.h"
#include "whole_file/sheet_pass.h"

namespace quorvant {

namespace {

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// What the command names besides the files themselves, checked before any
// file is read: the response set and an output that is no input.
ResponseSet responseSetOf(const BatchCommand& command) {
  if (!command.responses) return ResponseSet::standard();
  const auto set = ResponseSet::fromUtf8(*command.responses);
  if (!set) {
    failUsage("--responses needs one or more characters of code page 437, not \"" +
              printableName(*command.responses) + "\"");
  }
  return *set;
}

void refuseOutputOverAnInput(const BatchCommand& command) {
  if (!command.outputName) return;
  for (const std::string* input : {&command.dataName, &command.layoutName}) {
    if (sameFile(*command.outputName, *input)) {
      failFile("-o " + printableName(*command.outputName) + " would write over the input file " +
               printableName(*input));
    }
  }
}

// The pass with its reader, its report and, for an export, its rows.
class WholeFileRun {
 public:
  WholeFileRun(const BatchCommand& command, const SavedLayout& saved, const ResponseSet& responses)
      : command_(command),
        exporting_(command.mode == BatchMode::kExport),
        fields_(saved),
        checks_(fields_, responses),
        reportOut_(exporting_ ? STDERR_FILENO : STDOUT_FILENO,
                   exporting_ ? "standard error" : "standard output"),
        report_(shownDataName(command.dataName), command.maxLines, reportOut_) {}

  int run(RecordSource& source) {
    std::optional<OutputChannel> csv;
    if (exporting_) {
      if (command_.outputName) {
        // A name given with -o is meant to be written, an existing file
        // included, as any command's output file is.
        try {
          target_.create(*command_.outputName, Existing::kReplace);
        } catch (const Error& error) {
          failOn(printableName(*command_.outputName), error);
        }
        csv.emplace(target_, printableName(*command_.outputName));
      } else {
        csv.emplace(STDOUT_FILENO, "standard output");
      }
      csv->write(kCsvHeader);
    }
    PassCounts counts;
    try {
      runSheetPass(source, checks_, report_, csv ? &*csv : nullptr, counts);
    } catch (const Error& error) {
      // What was read is reported; the file as a whole is not known clean.
      reportOut_.flush();
      report_.writeSummary(counts.sheets, counts.records, false);
      failReading(error, counts.records + 1);
    }
    if (csv) {
      csv->flush();
      if (command_.outputName) commitOutput();
    }
    report_.writeSummary(counts.sheets, counts.records);
    return report_.foundProblems() ? kStatusProblems : kStatusClean;
  }

 private:
  void commitOutput() {
    try {
      target_.commit();  // replaces: never false
    } catch (const Error& error) {
      failOn(printableName(*command_.outputName), error);
    }
  }

  [[noreturn]] void failReading(const Error& error, long line) const {
    if (error.number != kIllegalFunctionCall) failOn(shownDataName(command_.dataName), error);
    failFile(shownDataName(command_.dataName) + ":" + std::to_string(line) +
             ": a record of more than 32767 characters, or of more than 1 MiB with its NULs: the " +
             (exporting_ ? "export" : "check") + " stops here");
  }

  const BatchCommand& command_;
  bool exporting_;
  SheetFields fields_;
  SheetChecks checks_;
  OutputChannel reportOut_;
  CheckReport report_;
  ReplacementFile target_;
};

}  // namespace

int runWholeFileMode(const BatchCommand& command) {
  const ResponseSet responses = responseSetOf(command);
  refuseOutputOverAnInput(command);
  const SavedLayout saved = loadSavedLayout(command.layoutName);
  try {
    SampleFile data = openData(command.dataName);
    RecordSource source(data, data.isDevice());
    if (source.atEnd()) failFile(shownDataName(command.dataName) + ": no record in the file");
    WholeFileRun run(command, saved, responses);
    return run.run(source);
  } catch (const Error& error) {
    failOn(shownDataName(command.dataName), error);
  }
}

}  // namespace quorvant
