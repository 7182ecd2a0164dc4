/*
 * Reads a saved layout and turns its errors into ModeFailure messages. System errors use the
 * system's words; INI errors read "name:12: reason", with the line left out when it is zero.
 */
#include "whole_file/layout_loading.h"

#include "core/error.h"
#include "core/printable_text.h"
#include "whole_file/mode_failure.h"

namespace quorvant {

SavedLayout loadSavedLayout(const std::string& name) {
  try {
    return readSavedLayout(name);
  } catch (const Error& error) {
    failOn(printableName(name), error);
  } catch (const IniReadError& error) {
    const std::string line = error.line > 0 ? ":" + std::to_string(error.line) : "";
    failFile(printableName(name) + line + ": " + error.what);
  }
}

}  // namespace quorvant
