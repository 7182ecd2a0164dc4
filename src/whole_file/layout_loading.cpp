#include "whole_file/layout_loading.h"

#include "core/error.h"
#include "core/printable_text.h"
#include "whole_file/diagnostics.h"

namespace quorvant {

std::optional<SavedLayout> loadSavedLayout(const std::string& name) {
  try {
    return readSavedLayout(name);
  } catch (const Error& error) {
    writeDiagnostic(fileFailure(name, error.number));
  } catch (const IniReadError& error) {
    const std::string line = error.line > 0 ? ":" + std::to_string(error.line) : "";
    writeDiagnostic(printableName(name) + line + ": " + error.what);
  }
  return std::nullopt;
}

}  // namespace quorvant
