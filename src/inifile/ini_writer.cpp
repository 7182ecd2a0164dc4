#include "inifile/ini_writer.h"

#include "console/read_reply.h"
#include "files/file_names.h"
#include "inifile/ini_lines.h"
#include "inifile/ini_questions.h"

namespace quorvant {

namespace {

// The file on its way to the name the user settled. Every failure that a new
// name can mend goes to the trap, which asks for one and has the step tried
// again from its start; the failed file is already gone by then.
class IniFileWriting {
 public:
  IniFileWriting(Console& console, ErrorTrap& trap, std::string& name, Existing existing)
      : console_(console),
        trap_(trap),
        name_(name),
        agreedName_(existing == Existing::kReplace ? name : "") {}

  // Lines 1 to 17, written before the description is asked for.
  void begin() {
    for (;;) {
      bool created = false;
      guard([&](const std::string& name) { created = createWithPreamble(name); });
      if (created) return;
      askAboutTheFileThere();
    }
  }

  // Lines 18 to 27, then the file in its place.
  void finish(const std::string& rest) {
    for (;;) {
      bool placed = false;
      guard([&](const std::string& name) {
        placed = false;
        if (!file_.isOpen() && !createWithPreamble(name)) return;
        file_.write(rest);
        placed = file_.commit();
      });
      if (placed) return;
      askAboutTheFileThere();
    }
  }

 private:
  // Runs a step under the trap; the name it last ran with is the file's name from then on.
  template <class Step>
  void guard(Step&& step) {
    name_ = trap_.guard(name_, step).name;
  }

  // False when a file stands at the name that the user has not agreed to replace.
  bool createWithPreamble(const std::string& name) {
    const Existing existing = name == agreedName_ ? Existing::kReplace : Existing::kKeep;
    if (!file_.create(name, existing)) return false;
    file_.write(iniPreamble());
    return true;
  }

  // Y replaces the file at the name; any other key keeps it and asks for another name.
  void askAboutTheFileThere() {
    if (confirmOverwrite(console_, name_)) {
      agreedName_ = name_;
    } else {
      name_ = askIniFileName(console_);
    }
  }

  Console& console_;
  ErrorTrap& trap_;
  std::string& name_;
  std::string agreedName_;  // the name whose file may be replaced; empty for none
  ReplacementFile file_;    // until it is in place, leaving by any way removes it
};

}  // namespace

void writeIniFile(Console& console, ErrorTrap& trap, std::string& iniFileName, Existing existing,
                  const SampleSet& sample, const FieldLayout& layout) {
  IniFileWriting file(console, trap, iniFileName, existing);
  file.begin();

  console.writeLine("Enter a one-line description of the input data file.");
  const std::string description = readText(console, "     ' ");
  file.finish(iniDescriptionAndLayout(description, sample, layout));

  console.lineEnd();
  console.writeText("Initialization parameters written to ");
  console.writeDataLine(fileNameForScreen(iniFileName));
}

}  // namespace quorvant
