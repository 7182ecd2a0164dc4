// The display for redirected standard input or output: keys are the bytes of
// the input, and what the screen shows is written out as a plain transcript.
#pragma once

#include <termios.h>

#include <functional>
#include <string_view>

#include "screen/display.h"
#include "terminal/key_input.h"
#include "terminal/transcript.h"

namespace quorvant {

class StreamDisplay : public Display {
 public:
  using Writer = std::function<void(std::string_view)>;

  // Keys are read from `inputFd`; the transcript goes to `write`. An input
  // that is a terminal is put in non-canonical, no-echo mode for the
  // display's lifetime, so that single keys work.
  StreamDisplay(int inputFd, Writer write);
  ~StreamDisplay() override;
  StreamDisplay(const StreamDisplay&) = delete;
  StreamDisplay& operator=(const StreamDisplay&) = delete;

  bool canShowRows(int) const override { return true; }
  void present(const Screen&) override { flushTranscript(); }
  void collectKeys(KeyQueue& keys) override;
  void waitForKeys(KeyQueue& keys) override;
  void awaitPress(KeyQueue& keys) override;
  bool waitForData(int fd, KeyQueue& keys) override;
  void beep() override {}
  bool isConsole() const override { return false; }

  void transcribeText(std::string_view utf8) override { transcript_.text(utf8); }
  void transcribeLineEnd() override { transcript_.lineEnd(); }
  void transcribeBreak() override { transcript_.breakLine(); }

 private:
  void flushTranscript();
  void handleSignals();
  void enterKeyMode();
  void leaveKeyMode();

  int inputFd_;
  Writer write_;
  KeyInput input_;
  Transcript transcript_;
  bool terminalInput_ = false;
  termios savedModes_{};
};

}  // namespace quorvant
