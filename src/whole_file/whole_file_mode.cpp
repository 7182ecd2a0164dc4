#include "whole_file/whole_file_mode.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/printable_text.h"
#include "files/replacement_file.h"
#include "inference/layout_fit.h"
#include "sample/record_source.h"
#include "whole_file/check_report.h"
#include "whole_file/csv_rows.h"
#include "whole_file/data_input.h"
#include "whole_file/data_prefix.h"
#include "whole_file/data_response_set.h"
#include "whole_file/diagnostics.h"
#include "whole_file/field_edges.h"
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
std::optional<ResponseSet> givenResponseSet(const BatchCommand& command) {
  if (!command.responses) return std::nullopt;
  auto set = ResponseSet::fromUtf8(*command.responses);
  if (!set) {
    failUsage("--responses needs one or more characters of code page 437, not \"" +
              printableName(*command.responses) + "\"");
  }
  set->describe(set->description() + " (--responses)");
  return set;
}

// The fields that do not fit the file's columns, with their columns, for
// the summary.
std::vector<std::string> misfitLines(const std::vector<FieldMisfit>& misfits, const SheetFields& fields) {
  std::vector<std::string> lines;
  for (const FieldMisfit& misfit : misfits) {
    lines.push_back(fields.labelled(misfit.field).withColumns() + ": " + misfit.reason);
  }
  return lines;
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
  WholeFileRun(const BatchCommand& command, const SavedLayout& saved)
      : command_(command),
        exporting_(command.mode == BatchMode::kExport),
        fields_(saved),
        reportOut_(exporting_ ? STDERR_FILENO : STDOUT_FILENO,
                   exporting_ ? "standard error" : "standard output"),
        report_(shownDataName(command.dataName), command.maxLines, reportOut_) {}

  // The CSV's channel and header, before any data is read: a pipe slow to
  // deliver finds the output file begun.
  void openOutput() {
    if (!exporting_) return;
    if (command_.outputName) {
      // A name given with -o is meant to be written, an existing file
      // included, as any command's output file is.
      try {
        target_.create(*command_.outputName, Existing::kReplace);
      } catch (const Error& error) {
        failOn(printableName(*command_.outputName), error);
      }
      csv_.emplace(target_, printableName(*command_.outputName));
    } else {
      csv_.emplace(STDOUT_FILENO, "standard output");
    }
    csv_->write(kCsvHeader);
  }

  // What the first records tell of the whole file, for the summary.
  void note(const ResponseSet& responses, const std::vector<FieldMisfit>& misfits) {
    report_.noteResponseSet(responses.description());
    if (misfits.empty()) return;
    report_.noteMisfits(
        misfitLines(misfits, fields_),
        "quorvant --infer " + shownDataName(command_.dataName) + " finds a layout in the file's columns");
  }

  int run(RecordSource& source, const ResponseSet& responses) {
    const SheetChecks checks(fields_, responses);
    OutputChannel* const csv = csv_ ? &*csv_ : nullptr;
    PassCounts counts;
    try {
      runSheetPass(source, checks, report_, csv, counts);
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
  OutputChannel reportOut_;
  CheckReport report_;
  ReplacementFile target_;
  std::optional<OutputChannel> csv_;
};

}  // namespace

int runWholeFileMode(const BatchCommand& command) {
  const std::optional<ResponseSet> given = givenResponseSet(command);
  refuseOutputOverAnInput(command);
  const SavedLayout saved = loadSavedLayout(command.layoutName);
  try {
    SampleFile data = openData(command.dataName);
    WholeFileRun run(command, saved);
    run.openOutput();
    // The first records first: the response set the file is written in,
    // and whether the layout fits its columns at all.
    DataPrefix prefix(data);
    const ResponseSet responses = given ? *given : responseSetFromData(prefix.statistics(), saved.layout);
    run.note(responses, withoutRepeats(layoutMisfits(prefix.statistics(), saved.layout),
                                       fieldEdgeMisfits(prefix.statistics(), saved.layout)));
    // The pass over a regular file reads it ahead, so that the copying out
    // of its blocks overlaps the checks.
    RecordSource source(
        prefix, data.isDevice(),
        data.isRegularFile() ? RecordSource::Reading::kAhead : RecordSource::Reading::kOnDemand);
    if (source.atEnd()) failFile(shownDataName(command.dataName) + ": no record in the file");
    return run.run(source, responses);
  } catch (const Error& error) {
    failOn(shownDataName(command.dataName), error);
  }
}

}  // namespace quorvant
