// Offering the initialization file, settling its name and confirming an overwrite.
#include "inifile/ini_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/error.h"
#include "core/program_end.h"
#include "editor/screen_geometry.h"
#include "ini_fixture.h"

namespace quorvant {
namespace {

namespace fs = std::filesystem;

// Adds helpers to the shared fixture. offer passes the fixture's console, trap, name, sample and
// layout, with 25-row geometry unless a test gives other geometry.
class IniTargetTest : public test::IniFileTest {
 protected:
  void offer(const ScreenGeometry& geometry = ScreenGeometry::forRows(25)) {
    offerIniFile(console, trap, iniFileName, sample, layout, geometry);
  }
  std::string screen() const { return test::screenText(console.screen()); }
  // The dialogue scrolls up from the prompt row: its last `n` lines.
  std::vector<std::string> lastLines(int n) const {
    // The final line end of the dialogue leaves the cursor one row below its last line, so that
    // line is cursorRow() - 1. rows returns the n rows ending there.
    const int end = console.screen().cursorRow() - 1;
    return test::rows(console.screen(), end - n + 1, end);
  }
};

TEST_F(IniTargetTest, TheOfferBlanksThePromptRowAndAsksInColour11) {
  // Fills row 24 with leftover text. The check on row 24 then shows the offer blanked the row
  // before asking.
  console.moveCursor(24, 1);
  console.writeText("Response2 Length: 75 and more text left from the editor");
  trap.select(Handler::kInputFile);
  display.typeLines({"n"});
  offer();
  // The line end after the reply has scrolled the window by one row.
  EXPECT_EQ(row(23), "Make a FILENAME.ini file [No]? n");
  EXPECT_EQ(row(24), "");
  // Thirty-two cells cover "Make a FILENAME.ini file [No]? n" exactly, so the whole question and
  // its reply are checked for the one colour.
  EXPECT_EQ(test::rowColours(console.screen(), 23).substr(0, 32), std::string(32, 'B'));
  EXPECT_EQ(trap.active(), Handler::kIniFile);
}

TEST_F(IniTargetTest, OnlyAReplyBeginningWithYMakesAFile) {
  // A reply is a no unless its first non-blank character is y or Y. A leading double quote is also
  // passed over, as "\"yes\"" shows, while "x yes" and "Ny" count as no. keysLeft() being 0 shows
  // a no reads only its own line.
  for (const std::string reply : {"n", "", "  no", "x yes", "\"", "Ny"}) {
    display.typeLines({reply});
    offer();
    EXPECT_TRUE(folderEntries().empty()) << reply;
    EXPECT_EQ(display.keysLeft(), 0u);
  }
  for (const std::string reply : {"y", "  Yes", "\"yes\""}) {
    // offer fills iniFileName in with the name it used, so the name is cleared for each case to
    // make it ask again.
    iniFileName.clear();
    display.typeLines({reply, "made", "d"});
    offer();
    EXPECT_TRUE(fs::exists("made.ini")) << reply;
    fs::remove("made.ini");
  }
}

TEST_F(IniTargetTest, NameRules) {
  struct Case {
    std::string fromCommandLine;
    std::string typed;  // at "Enter FILENAME (.ini will be added): "
    std::string used;
  };
  // In these cases a typed name gets ".ini" added unless ".ini" already appears in it in
  // lowercase, so "RESULTS.INI" becomes "RESULTS.INI.ini". A name from the command line is used
  // unchanged.
  const std::vector<Case> cases = {
      {"", "results", "results.ini"},         {"", "results.ini", "results.ini"},
      {"", "my.ini.bak", "my.ini.bak"},       {"", "x.inix", "x.inix"},
      {"", "RESULTS.INI", "RESULTS.INI.ini"}, {"layout", "", "layout"},
      {"given.INI", "", "given.INI"},
  };
  for (const auto& c : cases) {
    // Emptying the folder and the screen keeps the file-count check and the "asked" search limited
    // to this case.
    for (const auto& name : folderEntries()) fs::remove(name);
    console.clearScreen();
    iniFileName = c.fromCommandLine;
    display.typeLines({"y"});
    // The name prompt appears only when no command-line name is given, so the typed name is queued
    // only then.
    if (c.fromCommandLine.empty()) display.typeLines({c.typed});
    display.typeLines({"desc"});
    offer();

    EXPECT_EQ(iniFileName, c.used);
    EXPECT_EQ(folderEntries(), std::vector<std::string>{c.used}) << c.typed;
    EXPECT_EQ(test::readFileBytes(c.used), test::typicalFile("desc")) << c.used;
    const bool asked = screen().find("Enter FILENAME (.ini will be added):") != std::string::npos;
    EXPECT_EQ(asked, c.fromCommandLine.empty()) << c.used;
    EXPECT_NE(screen().find("Initialization parameters written to " + c.used + "\n"), std::string::npos)
        << screen();
  }
}

TEST_F(IniTargetTest, AnExistingFileIsKeptUnlessTheKeyIsY) {
  // The answer to the overwrite question is a single key queued with typeAhead, not a line. Any
  // key other than y or Y, including Enter, a blank and two extended keys, keeps the file and
  // brings back the name prompt.
  for (const Key& key : {Key("n"), Key("\r"), Key(" "), test::extendedKey(21), test::extendedKey(59)}) {
    for (const auto& name : folderEntries()) fs::remove(name);
    console.clearScreen();
    iniFileName.clear();
    test::writeFileBytes("old.ini", "keep me");
    display.typeLines({"y", "old"});
    display.typeAhead({key});
    display.typeLines({"new", "d"});
    offer();

    EXPECT_EQ(test::readFileBytes("old.ini"), "keep me");
    EXPECT_EQ(test::readFileBytes("new.ini"), test::typicalFile("d"));
    // The eight lines show that refusing the overwrite returns to "Enter FILENAME" and that the
    // second name is then written without a question.
    EXPECT_EQ(lastLines(8),
              (std::vector<std::string>{
                  "Make a FILENAME.ini file [No]? y", "Enter FILENAME (.ini will be added): old",
                  "old.ini already exists; overwrite? [No]", "Enter FILENAME (.ini will be added): new",
                  "Enter a one-line description of the input data file.", "     ' d", "",
                  "Initialization parameters written to new.ini"}));
  }
}

TEST_F(IniTargetTest, YOrCapitalYReplacesTheFileAndEveryExistingNameIsAskedAbout) {
  for (const Key& yes : {Key("y"), Key("Y")}) {
    iniFileName.clear();
    test::writeFileBytes("first.ini", "first");
    test::writeFileBytes("second.ini", "second");
    display.typeLines({"y", "first"});
    // Refusing first.ini and accepting second.ini shows that each name that exists is asked about
    // in turn.
    display.typeAhead({"n"});
    display.typeLines({"second"});
    display.typeAhead({yes});
    display.typeLines({"d"});
    offer();

    EXPECT_EQ(test::readFileBytes("first.ini"), "first");
    EXPECT_EQ(test::readFileBytes("second.ini"), test::typicalFile("d"));
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"first.ini", "second.ini"}));
    EXPECT_EQ(lastLines(5)[0], "second.ini already exists; overwrite? [No]");
    EXPECT_EQ(lastLines(5)[1], "Enter a one-line description of the input data file.");
  }
}

TEST_F(IniTargetTest, ANameFromTheCommandLineIsAskedAboutToo) {
  // The command-line name has no .ini and the file already exists, but the overwrite question is
  // still asked.
  test::writeFileBytes("given", "old");
  iniFileName = "given";
  display.typeLines({"y"});
  display.typeAhead({"y"});
  display.typeLines({"d"});
  offer();
  EXPECT_EQ(lastLines(5)[0], "given already exists; overwrite? [No]");
  EXPECT_EQ(test::readFileBytes("given"), test::typicalFile("d"));
}

TEST_F(IniTargetTest, AQuestionAboutANameOver48CharactersStartsOnTheNextRow) {
  // The name is 45 + 4 = 49 characters, so the question starts on the row after it, beginning with
  // the blank.
  const std::string name = std::string(45, 'n') + ".ini";
  test::writeFileBytes(name, "old");
  iniFileName = name;
  display.typeLines({"y"});
  display.typeAhead({"y"});
  display.typeLines({"d"});
  offer();
  EXPECT_EQ(lastLines(7)[0], name);
  EXPECT_EQ(lastLines(7)[1], " already exists; overwrite? [No]");
}

TEST_F(IniTargetTest, ATallConsoleReturnsTo25RowsWhateverTheReply) {
  for (const std::string reply : {"n", "y"}) {
    // The test builds its own 43-row console, display and trap, because the fixture's console does
    // not have that row count.
    MemoryDisplay tallDisplay;
    Console tall(tallDisplay, 43);
    std::string name;
    ErrorTrap tallTrap(tall);
    tall.moveCursor(42, 1);
    tallDisplay.typeLines({reply, "tall", "d"});
    offerIniFile(tall, tallTrap, name, sample, layout, ScreenGeometry::forRows(43));

    EXPECT_EQ(tall.rowCount(), 25) << reply;
    if (reply == "n") {
      // On a no, the switch back to 25 rows leaves a blank screen with the cursor on row 1. On a
      // yes, the name prompt is on row 1.
      EXPECT_EQ(test::screenText(tall.screen()), "\n");
      EXPECT_EQ(tall.screen().cursorRow(), 1);
    } else {
      EXPECT_EQ(tall.screen().rowText(1), "Enter FILENAME (.ini will be added): tall");
      EXPECT_TRUE(fs::exists("tall.ini"));
    }
  }
}

// The recovered name goes through the existence test again.
TEST_F(IniTargetTest, AMissingFolderAtTheExistenceTestAsksForANewName) {
  test::writeFileBytes("fixed.ini", "old");
  // The missing folder is found at the existence test. The new name is asked for with a different
  // prompt, gets ".ini" added, and is then checked for existence again.
  iniFileName = "nodir/x.ini";
  display.typeLines({"y", "fixed"});
  display.typeAhead({"y"});
  display.typeLines({"d"});
  offer();
  EXPECT_EQ(lastLines(8), (std::vector<std::string>{
                              "Make a FILENAME.ini file [No]? y", "Path not found; try again.",
                              "Name of .ini File:  fixed", "fixed.ini already exists; overwrite? [No]",
                              "Enter a one-line description of the input data file.", "     ' d", "",
                              "Initialization parameters written to fixed.ini"}));
  EXPECT_EQ(test::readFileBytes("fixed.ini"), test::typicalFile("d"));
}

// An empty name would make the hidden file ".ini": the prompt comes again.
TEST_F(IniTargetTest, AnEmptyNameIsAskedForAgain) {
  // An empty reply and a reply of only blanks both bring back the prompt.
  display.typeLines({"y", "", "   ", "named", "d"});
  offer();
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"named.ini"});
  EXPECT_EQ(lastLines(7)[0], "Enter FILENAME (.ini will be added):");
  EXPECT_EQ(lastLines(7)[1], "Enter FILENAME (.ini will be added):");
  EXPECT_EQ(lastLines(7)[2], "Enter FILENAME (.ini will be added): named");
}

// Targets that cannot be written are asked for again by the existence test
// or by the writer; the name asked for then goes to the writer, which asks
// before it replaces anything.
TEST_F(IniTargetTest, TargetsThatCannotBeWrittenAreAskedForAgain) {
  struct Case {
    const char* what;
    std::function<void()> make;  // makes "t.ini"
    std::vector<std::string> dialogue;
  };
  // The folder is refused at the existence test, before any question. The FIFO exists, so the
  // overwrite question is asked, and opening it without a reader then fails in the writer.
  const std::vector<Case> cases = {
      {"a folder",
       [] { fs::create_directory("t.ini"); },
       {"Make a FILENAME.ini file [No]? y", "Path/File access error; try again.",
        "Name of .ini File:  good"}},
      {"a FIFO without a reader",
       [] { ASSERT_EQ(::mkfifo("t.ini", 0600), 0); },
       {"Make a FILENAME.ini file [No]? y", "t.ini already exists; overwrite? [No]",
        "Path/File access error; try again.", "Name of .ini File:  good"}},
  };
  for (const auto& c : cases) {
    // remove_all is used because a case leaves "t.ini" as a folder.
    for (const auto& name : folderEntries()) fs::remove_all(name);
    console.clearScreen();
    c.make();
    iniFileName = "t.ini";
    display.typeLines({"y"});
    // Only the FIFO case reaches the overwrite question, so only that case queues the y key.
    if (c.dialogue[1].ends_with("overwrite? [No]")) display.typeAhead({"y"});
    display.typeLines({"good", "d"});
    // If the open blocked, the default action of SIGALRM would end the test process after 20
    // seconds instead of letting it hang. alarm(0) cancels the alarm once offer returns.
    alarm(20);  // a FIFO's open must not wait for a reader
    offer();
    alarm(0);
    std::vector<std::string> expected = c.dialogue;
    expected.insert(expected.end(), {"Enter a one-line description of the input data file.", "     ' d", "",
                                     "Initialization parameters written to good.ini"});
    EXPECT_EQ(lastLines(static_cast<int>(expected.size())), expected) << c.what;
    EXPECT_EQ(test::readFileBytes("good.ini"), test::typicalFile("d")) << c.what;
  }
}

// A FIFO with a reader is written to directly; nothing is left beside it.
TEST_F(IniTargetTest, AFifoWithAReaderIsWrittenToDirectly) {
  ASSERT_EQ(::mkfifo("pipe.ini", 0600), 0);
  // The read end is opened first without blocking, so the writer's later open of the FIFO has a
  // reader and succeeds.
  const int reader = ::open("pipe.ini", O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  iniFileName = "pipe.ini";
  display.typeLines({"y"});
  display.typeAhead({"y"});
  display.typeLines({"d"});
  offer();
  // 8192 bytes is more than the whole typical file, so one read gets everything written.
  std::string received(8192, '\0');
  const ssize_t count = ::read(reader, received.data(), received.size());
  ::close(reader);
  ASSERT_GT(count, 0);
  received.resize(static_cast<std::size_t>(count));
  EXPECT_EQ(received, test::typicalFile("d"));
  // Only the FIFO is in the folder, which shows the writer wrote through it and left no other file
  // next to it.
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"pipe.ini"});
}

}  // namespace
}  // namespace quorvant
