// Writing the initialization file: the dialogue, the replacement of an old
// file, and what is left on disk when writing fails.
#include "inifile/ini_writer.h"

#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <utility>

#include "core/error.h"
#include "core/program_end.h"
#include "files/temp_file_registry.h"
#include "ini_fixture.h"

namespace quorvant {
namespace {

namespace fs = std::filesystem;

class IniWriterTest : public test::IniFileTest {
 protected:
  // As after the existence test: kReplace when the user agreed to overwrite
  // the file that stands at the name (and for a name where none stands).
  void write(Existing existing = Existing::kReplace) {
    writeIniFile(console, trap, iniFileName, existing, sample, layout);
  }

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

TEST_F(IniWriterTest, AFolderIsAskedForAgain) {
  fs::create_directory("sub.ini");
  iniFileName = "sub.ini";
  display.typeLines({"other", "d"});
  write();
  EXPECT_EQ(test::rows(console.screen(), 1, 2),
            (std::vector<std::string>{"Path/File access error; try again.", "Name of .ini File:  other"}));
  EXPECT_EQ(test::readFileBytes("other.ini"), test::typicalFile("d"));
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

// A name the trap asked for has had no existence test: a file standing there
// brings the overwrite question all the same.
TEST_F(IniWriterTest, ARecoveredNameWhereAFileStandsBringsTheOverwriteQuestion) {
  for (const Key& key : {Key("n"), Key("y")}) {
    console.clearScreen();
    iniFileName = "nodir/x.ini";
    test::writeFileBytes("fixed.ini", "old");
    display.typeLines({"fixed"});
    display.typeAhead({key});
    if (key == "n") display.typeLines({"fresh"});
    display.typeLines({"after recovery"});
    write(Existing::kKeep);
    const std::string used = key == "y" ? "fixed.ini" : "fresh.ini";
    std::vector<std::string> expected{"Path not found; try again.", "Name of .ini File:  fixed",
                                      "fixed.ini already exists; overwrite? [No]"};
    if (key == "n") expected.push_back("Enter FILENAME (.ini will be added): fresh");
    expected.insert(expected.end(),
                    {"Enter a one-line description of the input data file.", "     ' after recovery", "",
                     "Initialization parameters written to " + used});
    EXPECT_EQ(test::rows(console.screen(), 1, static_cast<int>(expected.size())), expected) << key;
    EXPECT_EQ(iniFileName, used);
    EXPECT_EQ(test::readFileBytes(used), test::typicalFile("after recovery"));
    if (key == "n") {
      EXPECT_EQ(test::readFileBytes("fixed.ini"), "old");
    }
    EXPECT_EQ(display.keysLeft(), 0u);
    for (const auto& name : folderEntries()) fs::remove(name);
  }
}

// A file created at the name while the description is typed (by another
// program, another session) is never replaced unasked: the overwrite question
// comes when the file would be put in place; any answer but Y keeps it and
// asks for another name.
TEST_F(IniWriterTest, AFileThatAppearsWhileTheDescriptionIsTypedIsKeptUnlessTheAnswerIsY) {
  for (const Key& key : {Key("n"), Key("\r"), test::extendedKey(21), Key("Y")}) {
    for (const auto& name : folderEntries()) fs::remove(name);
    console.clearScreen();
    iniFileName = "race.ini";
    const bool replace = key == "Y";
    bool appeared = false;
    display.onWait = [&] {
      if (std::exchange(appeared, true)) return;
      test::writeFileBytes("race.ini", "appeared");
      display.typeLines({"typed"});
      display.typeAhead({key});
      if (!replace) display.typeLines({"elsewhere"});
    };
    write(Existing::kKeep);
    const std::string used = replace ? "race.ini" : "elsewhere.ini";
    EXPECT_EQ(test::readFileBytes(used), test::typicalFile("typed")) << used;
    if (!replace) {
      EXPECT_EQ(test::readFileBytes("race.ini"), "appeared");
    }
    EXPECT_EQ(folderEntries().size(), replace ? 1u : 2u);
    std::vector<std::string> expected{"Enter a one-line description of the input data file.", "     ' typed",
                                      "race.ini already exists; overwrite? [No]"};
    if (!replace) expected.push_back("Enter FILENAME (.ini will be added): elsewhere");
    expected.insert(expected.end(), {"", "Initialization parameters written to " + used});
    EXPECT_EQ(test::rows(console.screen(), 1, static_cast<int>(expected.size())), expected);
    EXPECT_STREQ(registeredTempFile(), "");
  }
}

// Where the target has more than one name, a replacement would leave the
// other names on the old content: the file is written over in place, once
// the description is in.
TEST_F(IniWriterTest, AFileWithSeveralLinksIsWrittenInPlace) {
  iniFileName = "shared.ini";
  test::writeFileBytes("shared.ini", std::string(5000, 'o'));
  fs::create_hard_link("shared.ini", "other-name.ini");
  struct stat before {};
  ::stat("shared.ini", &before);
  bool typed = false;
  display.onWait = [&] {
    if (std::exchange(typed, true)) return;
    EXPECT_EQ(test::readFileBytes("shared.ini"), std::string(5000, 'o'));
    display.typeLines({"linked"});
  };
  write();
  struct stat after {};
  ::stat("shared.ini", &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(test::readFileBytes("other-name.ini"), test::typicalFile("linked"));
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"other-name.ini", "shared.ini"}));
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

// A file-size limit fails the writes the way a full disk does: "Disk full;
// try again.", and another name; the old file stays as it was.
TEST_F(IniWriterTest, AFullDiskAsksForAnotherNameAndKeepsTheOldFile) {
  iniFileName = "old.ini";
  test::writeFileBytes("old.ini", "old contents\r\n");
  display.typeLines({"description"});
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = test::typicalPreamble().size() + 10;  // fails after the description
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  bool renamed = false;
  display.onWait = [&] {
    // At the new name's prompt: there is room again.
    if (std::exchange(renamed, true)) return;
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(test::readFileBytes("old.ini"), "old contents\r\n");
    EXPECT_EQ(folderEntries(), std::vector<std::string>{"old.ini"});
    display.typeLines({"roomy"});
  };
  const int number = test::errorOf([&] { write(); });
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(number, 0);
  EXPECT_EQ(test::rows(console.screen(), 3, 4),
            (std::vector<std::string>{"Disk full; try again.", "Name of .ini File:  roomy"}));
  EXPECT_EQ(test::readFileBytes("old.ini"), "old contents\r\n");
  EXPECT_EQ(test::readFileBytes("roomy.ini"), test::typicalFile("description"));
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"old.ini", "roomy.ini"}));
}

TEST_F(IniWriterTest, AFullDeviceAsksForAnotherName) {
  iniFileName = "/dev/full";
  display.typeLines({"elsewhere", "d"});
  write();
  EXPECT_EQ(test::rows(console.screen(), 1, 2),
            (std::vector<std::string>{"Disk full; try again.", "Name of .ini File:  elsewhere"}));
  EXPECT_EQ(test::readFileBytes("elsewhere.ini"), test::typicalFile("d"));
}

// Runs `body` in a child process as an ordinary user (nobody, when the tests
// run as root, who may write anywhere); the child's status says whether it held.
void asOrdinaryUser(const std::function<bool()>& body) {
  if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
    std::fprintf(stderr, "cannot become nobody\n");
    _exit(2);
  }
  _exit(body() ? 0 : 1);
}

bool same(const std::string& what, const std::string& seen, const std::string& wanted) {
  if (seen == wanted) return true;
  std::fprintf(stderr, "%s: %s\n", what.c_str(), seen.c_str());
  return false;
}

ino_t inodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Where a replacement cannot be made or would change the file's owner, a file
// the user may write is written over in place; a new file in a folder the
// user may not write to is asked for again.
TEST_F(IniWriterTest, WhatAnOrdinaryUserCannotReplaceIsWrittenInPlace) {
  fs::create_directory("protected");
  test::writeFileBytes("protected/shared.ini", "shared");
  ::chmod("protected/shared.ini", 0666);
  fs::create_directory("open");
  ::chmod("open", 0777);
  test::writeFileBytes("open/theirs.ini", "theirs");
  ::chmod("open/theirs.ini", 0666);
  ::chmod("protected", 0555);  // for an ordinary user, also the owner
  const ino_t shared = inodeOf("protected/shared.ini");
  const ino_t theirs = inodeOf("open/theirs.ini");

  // A shared file in a folder that takes no new files.
  EXPECT_EXIT(asOrdinaryUser([&] {
                iniFileName = "protected/shared.ini";
                display.typeLines({"d"});
                write();
                return same("content", test::readFileBytes("protected/shared.ini"), test::typicalFile("d")) &&
                       inodeOf("protected/shared.ini") == shared;
              }),
              ::testing::ExitedWithCode(0), "");
  // Someone else's file: a replacement would be the writer's own.
  if (::geteuid() == 0) {
    EXPECT_EXIT(asOrdinaryUser([&] {
                  iniFileName = "open/theirs.ini";
                  display.typeLines({"d"});
                  write();
                  return same("content", test::readFileBytes("open/theirs.ini"), test::typicalFile("d")) &&
                         inodeOf("open/theirs.ini") == theirs;
                }),
                ::testing::ExitedWithCode(0), "");
    struct stat info {};
    ::stat("open/theirs.ini", &info);
    EXPECT_EQ(info.st_uid, 0u);
  }
  // A new file in that folder: another name.
  EXPECT_EXIT(asOrdinaryUser([&] {
                iniFileName = "protected/new.ini";
                display.typeLines({"open/fine", "d"});
                write(Existing::kKeep);
                return same("row 1", row(1), "Permission denied; try again.") &&
                       same("content", test::readFileBytes("open/fine.ini"), test::typicalFile("d"));
              }),
              ::testing::ExitedWithCode(0), "");
  ::chmod("protected", 0755);
  for (const char* folder : {"open", "protected"}) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      EXPECT_EQ(entry.path().filename().string().find(".quorvant-"), std::string::npos) << entry.path();
    }
  }
  EXPECT_EQ(test::readFileBytes("protected/shared.ini"), test::typicalFile("d"));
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
