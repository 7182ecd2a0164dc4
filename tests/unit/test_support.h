// Helpers shared by the unit tests: screens as text rows, keys as texts.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/error.h"
#include "sample/sample_set.h"
#include "screen/display.h"
#include "screen/memory_display.h"
#include "screen/screen.h"

namespace quorvant::test {

// Rows first..last of the screen as UTF-8 text, trailing blanks removed.
std::vector<std::string> rows(const Screen& screen, int first, int last);
// The whole screen as one text, a row per line, trailing blanks and empty
// trailing rows removed: what a failed comparison shows in full.
std::string screenText(const Screen& screen);
// The colour of each cell of a row, as hexadecimal digits (one per column).
std::string rowColours(const Screen& screen, int row);
// Where the console's cursor stands.
struct Cursor {
  int row;
  int column;
  friend bool operator==(const Cursor&, const Cursor&) = default;
};
inline Cursor cursorOf(const Console& console) {
  return {console.screen().cursorRow(), console.screen().cursorColumn()};
}
// An extended key: code 0, then the scan code.
Key extendedKey(int scanCode);
// A file's bytes.
std::string readFileBytes(const std::string& path);
// A fresh, empty folder of this test process; removed when the process ends.
std::string makeTempDir(const std::string& name);
void writeFileBytes(const std::string& path, const std::string& bytes);

// Sets the character encoding (LC_CTYPE) for the lifetime of the object, as
// the program's start does from the environment, and puts the previous one back.
class InLocale {
 public:
  explicit InLocale(const char* name);
  ~InLocale();
  InLocale(const InLocale&) = delete;
  InLocale& operator=(const InLocale&) = delete;

 private:
  std::string previous_;
};

// The number of the error an action raises, or 0 when it raises none.
template <typename Action>
int errorOf(Action action) {
  try {
    action();
  } catch (const Error& e) {
    return e.number;
  }
  return 0;
}

// A sample of the given records (at most 10); the rest are not read.
inline SampleSet sampleOf(const std::vector<std::string>& records) {
  SampleSet sample;
  for (std::size_t i = 0; i < records.size(); ++i) {
    sample.records[i] = records[i];
    sample.lengths[i] = Int16::from(static_cast<long long>(records[i].size()));
  }
  sample.recordsRead = static_cast<int>(records.size());
  return sample;
}

// A sample whose records 3 and 4 have the given lengths.
inline SampleSet sampleWithLengths(int length3, int length4) {
  return sampleOf({"", "", std::string(static_cast<std::size_t>(length3), 'x'),
                   std::string(static_cast<std::size_t>(length4), 'y')});
}

// A memory display that runs `onWait` whenever the console waits for a key
// with none typed ahead: the moment the user is typing.
class WatchedDisplay : public MemoryDisplay {
 public:
  std::function<void()> onWait;
  void waitForKeys(KeyQueue& keys) override {
    if (onWait) onWait();
    MemoryDisplay::waitForKeys(keys);
  }
};

}  // namespace quorvant::test
