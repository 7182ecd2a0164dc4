// Writing the initialization file: the dialogue, the replacement of an old
// file, and what is left on disk when writing fails.
#include "inifile/ini_writer.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/error.h"
#include "core/program_end.h"
#include "files/temp_file_registry.h"
#include "ini_fixture.h"

namespace quorvant {
namespace {

namespace fs = std::filesystem;

class IniWriterTest : public test::IniFileTest {
 protected:
  void write() { writeIniFile(console, trap, iniFileName, sample, layout); }

  unsigned permissions(const std::string& path) const {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
  }
};

TEST_F(IniWriterTest, WritesTheFileAndReportsIt) {
  iniFileName = "form.ini";
  display.typeLines({"Sheets of Form B"});
  write();

  EXPECT_EQ(test::readFileBytes("form.ini"), test::typicalFile("Sheets of Form B"));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"form.ini"});
  EXPECT_EQ(test::rows(console.screen(), 1, 5),
            (std::vector<std::string>{"Enter a one-line description of the input data file.",
                                      "     ' Sheets of Form B", "",
                                      "Initialization parameters written to form.ini", ""}));
  EXPECT_EQ(console.screen().cursorRow(), 5);
  EXPECT_EQ(test::rowColours(console.screen(), 4).substr(0, 45), std::string(45, 'B'));
}

TEST_F(IniWriterTest, DescriptionIsWhatTheReplyGives) {
  struct Case {
    std::vector<std::string> typed;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {{""}, ""},
      {{"   plain words   "}, "plain words"},
      {{"  \"  Form A, B,  and C  \"  "}, "  Form A, B,  and C  "},
      {{"a, b", "after a refusal"}, "after a refusal"},
      {{std::string(200, 'x')}, std::string(200, 'x')},
  };
  int n = 0;
  for (const auto& c : cases) {
    iniFileName = "case" + std::to_string(++n) + ".ini";
    for (const auto& line : c.typed) display.typeLines({line});
    write();
    EXPECT_EQ(test::readFileBytes(iniFileName), test::typicalFile(c.stored)) << c.typed.front();
  }
}

TEST_F(IniWriterTest, ALongerOldFileLeavesNoTrace) {
  iniFileName = "old.ini";
  test::writeFileBytes("old.ini", std::string(5000, 'Z') + "\r\n");
  display.typeLines({"new"});
  write();
  EXPECT_EQ(test::readFileBytes("old.ini"), test::typicalFile("new"));
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"old.ini"});
}

TEST_F(IniWriterTest, AnOldFileKeepsItsPermissionsAndANewOneFollowsTheUmask) {
  for (const unsigned mode : {0600u, 0640u, 0664u}) {
    iniFileName = "kept.ini";
    test::writeFileBytes("kept.ini", "old");
    ASSERT_EQ(::chmod("kept.ini", mode), 0);
    display.typeLines({"d"});
    write();
    EXPECT_EQ(permissions("kept.ini"), mode);
  }
  for (const mode_t mask : {022u, 027u, 0u}) {
    const mode_t previous = ::umask(mask);
    iniFileName = "fresh" + std::to_string(mask) + ".ini";
    display.typeLines({"d"});
    write();
    ::umask(previous);
    EXPECT_EQ(permissions(iniFileName), 0666u & ~mask);
  }
}

TEST_F(IniWriterTest, ASymlinkIsWrittenThroughAndSurvives) {
  fs::create_directory("real");
  test::writeFileBytes("real/target.ini", "old");
  fs::create_symlink("real/target.ini", "link.ini");
  iniFileName = "link.ini";
  display.typeLines({"through"});
  write();
  EXPECT_TRUE(fs::is_symlink("link.ini"));
  EXPECT_EQ(test::readFileBytes("real/target.ini"), test::typicalFile("through"));
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"link.ini", "real"}));
  EXPECT_EQ(test::rows(console.screen(), 4, 4)[0], "Initialization parameters written to link.ini");
}

TEST_F(IniWriterTest, AFolderEndsTheProgramWith75) {
  fs::create_directory("sub.ini");
  iniFileName = "sub.ini";
  try {
    write();
    FAIL() << "no error";
  } catch (const FatalEnd& end) {
    EXPECT_EQ(end.error.number, kPathFileAccessError);
  }
  EXPECT_EQ(row(1), "Unrecoverable error-- 75");
  EXPECT_TRUE(fs::is_empty("sub.ini"));
}

TEST_F(IniWriterTest, ADeviceIsWrittenDirectly) {
  iniFileName = "/dev/null";
  display.typeLines({"to nowhere"});
  write();
  EXPECT_EQ(row(4), "Initialization parameters written to /dev/null");
  for (const auto& entry : fs::directory_iterator("/dev")) {
    EXPECT_EQ(entry.path().filename().string().find(".quorvant-"), std::string::npos) << entry.path();
  }
}

TEST_F(IniWriterTest, AMissingFolderAsksForANewNameAndCreatesItDirectly) {
  iniFileName = "nodir/x.ini";
  test::writeFileBytes("fixed.ini", "old");  // no overwrite question for the new name
  display.typeLines({"fixed", "after recovery"});
  write();
  EXPECT_EQ(test::rows(console.screen(), 1, 6),
            (std::vector<std::string>{"Path not found; try again.", "Name of .ini File:  fixed",
                                      "Enter a one-line description of the input data file.",
                                      "     ' after recovery", "",
                                      "Initialization parameters written to fixed.ini"}));
  EXPECT_EQ(iniFileName, "fixed.ini");
  EXPECT_EQ(test::readFileBytes("fixed.ini"), test::typicalFile("after recovery"));
}

// While the user types the description the old file is untouched and the
// new content waits in a temporary file beside it.
TEST_F(IniWriterTest, TheOldFileStaysWholeWhileTheDescriptionIsTyped) {
  iniFileName = "old.ini";
  test::writeFileBytes("old.ini", "old contents\r\n");
  bool looked = false;
  display.onWait = [&] {
    if (looked) return;
    looked = true;
    EXPECT_EQ(test::readFileBytes("old.ini"), "old contents\r\n");
    const std::string temporary = registeredTempFile();
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(""));
    EXPECT_EQ(temporary.rfind(".old.ini.quorvant-", 0), 0u) << temporary;
    EXPECT_EQ(test::readFileBytes(temporary), test::typicalPreamble());
    display.typeLines({"typed"});
  };
  write();
  EXPECT_TRUE(looked);
  EXPECT_EQ(test::readFileBytes("old.ini"), test::typicalFile("typed"));
  EXPECT_STREQ(registeredTempFile(), "");
}

TEST_F(IniWriterTest, EndingWhileTheDescriptionIsTypedLeavesTheOldFileAndNoTemporary) {
  struct Case {
    const char* what;
    std::function<void()> onWait;  // nothing: the keys run out (error 62)
  };
  const std::vector<Case> cases = {
      {"keys run out", nullptr},
      {"break", [] { throw BreakRequest{}; }},
      {"termination", [] { throw TerminationRequest{SIGTERM}; }},
      {"program end", [] { throw ProgramEnd{}; }},
  };
  for (const auto& c : cases) {
    iniFileName = "old.ini";
    test::writeFileBytes("old.ini", "old contents\r\n");
    display.onWait = c.onWait;
    bool ended = false;
    try {
      write();
    } catch (const Error& error) {
      ended = error.number == kInputPastEndOfFile;
    } catch (const BreakRequest&) {
      ended = true;
    } catch (const TerminationRequest&) {
      ended = true;
    } catch (const ProgramEnd&) {
      ended = true;
    }
    EXPECT_TRUE(ended) << c.what;
    EXPECT_EQ(test::readFileBytes("old.ini"), "old contents\r\n") << c.what;
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"old.ini"}) << c.what;
    EXPECT_STREQ(registeredTempFile(), "") << c.what;
  }
}

// A file-size limit fails the writes the way a full disk does.
TEST_F(IniWriterTest, AFullDiskEndsWith61AndKeepsTheOldFile) {
  iniFileName = "old.ini";
  test::writeFileBytes("old.ini", "old contents\r\n");
  display.typeLines({"description"});
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = test::typicalPreamble().size() + 10;  // fails after the description
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  int number = 0;
  try {
    write();
  } catch (const Error& error) {
    number = error.number;
  }
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(number, kDiskFull);
  EXPECT_EQ(display.keysLeft(), 0u);
  EXPECT_EQ(test::readFileBytes("old.ini"), "old contents\r\n");
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"old.ini"});
}

TEST_F(IniWriterTest, AFullDeviceEndsWith61) {
  iniFileName = "/dev/full";
  try {
    write();
    FAIL() << "no error";
  } catch (const Error& error) {
    EXPECT_EQ(error.number, kDiskFull);
  }
}

// A signal that ends the program while the user types: its handler removes
// the temporary file with the registry's one async-signal-safe call.
TEST_F(IniWriterTest, ASignalHandlerRemovesTheTemporaryFile) {
  iniFileName = "old.ini";
  test::writeFileBytes("old.ini", "old contents\r\n");
  const auto runUntilSignalled = [&] {
    struct sigaction action {};
    action.sa_handler = [](int) {
      removeRegisteredTempFile();
      _exit(7);
    };
    sigaction(SIGTERM, &action, nullptr);
    display.onWait = [] {
      // A temporary file must be there for the handler to remove.
      if (::access(registeredTempFile(), F_OK) != 0) _exit(9);
      ::raise(SIGTERM);
    };
    write();
  };
  EXPECT_EXIT(runUntilSignalled(), ::testing::ExitedWithCode(7), "");
  EXPECT_EQ(test::readFileBytes("old.ini"), "old contents\r\n");
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"old.ini"});
}

}  // namespace
}  // namespace quorvant
