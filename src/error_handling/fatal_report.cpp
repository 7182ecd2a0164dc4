#include "error_handling/fatal_report.h"

#include <chrono>
#include <string>

namespace quorvant {

std::string fatalReportLine(const Error& error) {
  std::string line(errorMessage(error.number));
  line += " in line 0 of module QUORVANT at address ";
  line += error.place.text();
  return line;
}

void fatalErrorReport(Console& console, const Error& error) {
  console.lineEnd();
  console.writeLine(fatalReportLine(error));
  waitBeforeReturning(console);
}

void waitBeforeReturning(Console& console) {
  if (!console.display().isConsole()) {
    return;
  }
  console.lineEnd();
  console.writeText("Hit any key to return to system");
  console.present();
  // A moment to read the report before a key already on its way ends it.
  console.display().pause(std::chrono::milliseconds(500));
  console.discardTypedAhead();
  console.waitForKey();
  console.lineEnd();
}

}  // namespace quorvant
