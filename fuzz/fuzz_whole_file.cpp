// A saved layout and a whole data file: byte 1 picks the piece size of the
// source and the response set, byte 2 the length of the layout text that
// follows; the rest is the data. The layout is read by parseSavedLayout, the
// data checked and exported by runSheetPass into memory files.
#include <sys/mman.h>
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/error.h"
#include "fuzz_support.h"
#include "inifile/ini_reader.h"
#include "sample/byte_source.h"
#include "sample/record_source.h"
#include "whole_file/check_report.h"
#include "whole_file/output_channel.h"
#include "whole_file/sheet_pass.h"

using namespace quorvant;
using quorvant::fuzz::check;

namespace {

constexpr std::array<std::size_t, 4> kChunks = {1, 7, 4096, 70000};

// The nine keys with small values, for inputs too short to hold a layout of
// their own.
const std::string kDefaultLayout =
    "Format1Length1=5\nFormat1Length2=3\nFormat1NameStart=2\nFormat1NameLength=3\nFormat1ResponseStart=5\n"
    "Format1ResponseLength=2\nFormat1ShortFirst=1\nFormat1Response2Start=1\nFormat1Response2Length=2\n";

// The count the summary gives for `label`, 0 when it names none.
long summaryCount(const std::string& report, const std::string& label) {
  // At the start of a line: a listed problem may quote the same words from
  // the data, but its line starts with the file's name.
  const std::size_t at = report.find("\n  " + label + ": ");
  return at == std::string::npos ? 0 : std::stol(report.substr(at + label.size() + 5));
}

// Sheets of one record are the records. On sheets of two, an extra record
// between sheets is no sheet's, and every other record is a sheet's first
// or second: a sheet whose second record is missing, or the file's last
// half sheet, has one.
void checkSheetCount(const std::string& report, bool twoRecordSheets, const PassCounts& counts) {
  if (!twoRecordSheets) {
    check(counts.sheets == counts.records, "sheets of one record are not the records");
    return;
  }
  const long sheetRecords = counts.records - summaryCount(report, "extra records between sheets");
  check(counts.sheets <= sheetRecords && sheetRecords <= 2 * counts.sheets,
        "sheets do not follow from the records");
}

std::string contentOf(int fd) {
  std::string text(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)), '\0');
  if (!text.empty())
    check(::pread(fd, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()), "read back");
  return text;
}

// The records by the line rules, counted the plain way.
long recordCount(const std::string& data) {
  MemorySource memory(data);
  RecordSource source(memory, false);
  long records = 0;
  for (; !source.atEnd(); ++records) source.readLine();
  return records;
}

void checkReport(const std::string& report) {
  check(report.empty() || report.back() == '\n', "report does not end a line");
  for (const unsigned char c : report) check(c >= 32 || c == '\n', "control byte in the report");
}

void checkRows(const std::string& csv, long sheets) {
  long rows = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(csv[i]);
    if (c == '"') quoted = !quoted;
    if (c == '\r') {
      check(!quoted && i + 1 < csv.size() && csv[i + 1] == '\n', "CR inside a field or without LF");
      ++rows;
      ++i;
      continue;
    }
    check(c >= 32, "control byte in a CSV field");
  }
  check(!quoted, "unbalanced quotes");
  check(rows == sheets, "not one row per sheet");
  check(csv.empty() || csv.back() == '\n', "last row not ended");
}

// One pass over the data into memory files: what it wrote and how it ended.
struct Pass {
  PassCounts counts;
  int error = 0;
  std::string report;
  std::string csv;
};

Pass runPass(const SavedLayout& saved, const std::string& bytes, std::size_t chunk, bool letters,
             long maxLines = 3) {
  const int reportFd = ::memfd_create("report", 0);
  const int csvFd = ::memfd_create("csv", 0);
  check(reportFd >= 0 && csvFd >= 0, "memfd_create");
  Pass pass;
  {
    const SheetFields fields(saved);
    const ResponseSet responses = letters ? *ResponseSet::fromUtf8("ABCDE ") : ResponseSet::standard();
    const SheetChecks checks(fields, responses);
    OutputChannel reportOut(reportFd, "report");
    OutputChannel csv(csvFd, "csv");
    CheckReport report("data", maxLines, reportOut);
    MemorySource memory(bytes, chunk);
    RecordSource source(memory, false);
    try {
      runSheetPass(source, checks, report, &csv, pass.counts);
      check(pass.counts.records == recordCount(bytes), "records counted otherwise than by the line rules");
    } catch (const Error& e) {
      pass.error = e.number;
    }
    csv.flush();
    report.writeSummary(pass.counts.sheets, pass.counts.records);
    if (pass.error == 0) checkSheetCount(contentOf(reportFd), fields.readsSecondRecord(), pass.counts);
  }
  pass.report = contentOf(reportFd);
  pass.csv = contentOf(csvFd);
  ::close(reportFd);
  ::close(csvFd);
  return pass;
}

// The summary: from the line that names no line of the file.
std::string summaryOf(const std::string& report) {
  const std::size_t at = report.rfind("data: ", 0) == 0 ? 0 : report.find("\ndata: ");
  return at == std::string::npos ? std::string() : report.substr(at == 0 ? 0 : at + 1);
}

// The summary without its last line when that counts the lines left out.
std::string withoutLinesLeftOut(std::string summary) {
  const std::string tail = " not listed (--max 3)\n";
  if (summary.size() > tail.size() && summary.compare(summary.size() - tail.size(), tail.size(), tail) == 0) {
    summary.erase(summary.rfind('\n', summary.size() - tail.size()) + 1);
  }
  return summary;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = kChunks[data[0] & 3];
  const bool letters = (data[0] & 4) != 0;
  const std::size_t layoutSize = std::min<std::size_t>(data[1], size - 2);
  const std::string layoutText = layoutSize == 0 ? kDefaultLayout : fuzz::bytesOf(data + 2, layoutSize);
  const std::string bytes = fuzz::bytesOf(data + 2 + layoutSize, size - 2 - layoutSize);

  SavedLayout saved;
  try {
    saved = parseSavedLayout(layoutText);
  } catch (const IniReadError& error) {
    check(error.line >= 0 && !error.what.empty(), "refusal without a reason");
    return 0;
  }
  const Pass pass = runPass(saved, bytes, chunk, letters);
  check(pass.error == 0 || pass.error == kIllegalFunctionCall,
        "an error other than a record past its bounds");
  checkReport(pass.report);
  if (pass.error == 0) checkRows(pass.csv, pass.counts.sheets);
  // Clean sheets are taken in bulk where whole records lie in the block;
  // a byte at a time, never. Either way, the same report and rows.
  if (chunk != 1) {
    const Pass byRecord = runPass(saved, bytes, 1, letters);
    check(pass.report == byRecord.report && pass.csv == byRecord.csv && pass.error == byRecord.error,
          "clean sheets taken in bulk change what is reported or written");
  }
  // Past --max the problems are counted by their kinds alone: to the same
  // counts as when every one is told.
  if (pass.error == 0) {
    const Pass told = runPass(saved, bytes, chunk, letters, -1);
    const std::string summary = withoutLinesLeftOut(summaryOf(pass.report));
    check(summary == summaryOf(told.report), "counted past --max otherwise than when told");
  }
  return 0;
}
