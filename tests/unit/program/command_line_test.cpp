// The command line: argument vectors and what each asks for.
#include "program/command_line.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace quorvant {
namespace {

using Arguments = std::vector<std::string>;

const std::string kSwitch = "Unrecognized switch on command line.";
const std::string kTooMany = "WARNING:  Too Many Parameters on command line.";

// The file system of the tests: these names exist, nothing else does.
const std::set<std::string> kExisting = {"/srv", "/data.txt", "/-"};
bool existsInTest(const std::string& name) { return kExisting.contains(name); }

std::string shown(const Arguments& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += "[" + argument + "]";
  return text;
}

TEST(CommandLineTest, EachArgumentIsOneNameExactlyAsGiven) {
  struct Case {
    Arguments arguments;
    Arguments names;
  };
  const Case cases[] = {
      {{}, {}},
      {{"data.txt", "out.ini"}, {"data.txt", "out.ini"}},
      {{"Data.Txt"}, {"Data.Txt"}},
      {{"score data.txt"}, {"score data.txt"}},                    // blanks are part of the name
      {{"examples/two-record.txt"}, {"examples/two-record.txt"}},  // a path, not a switch
      {{"./x.dat", "../out.ini"}, {"./x.dat", "../out.ini"}},
      {{"/home/u/x.dat"}, {"/home/u/x.dat"}},  // an absolute path
      {{"/srv/exams/x.dat", "/srv/x.ini"}, {"/srv/exams/x.dat", "/srv/x.ini"}},
      {{"/data.txt"}, {"/data.txt"}},  // one slash, but the file exists
      {{"/srv/"}, {"/srv/"}},
      {{"-"}, {"-"}},  // a dash alone is a name
      {{"a,b", "\"c d\""}, {"a,b", "\"c d\""}},
      {{"  lead", "tab\there"}, {"  lead", "tab\there"}},
      {{""}, {""}},  // an empty name: the program asks, as if none was given
      {{"?X"}, {"?X"}},
      {{"help.txt"}, {"help.txt"}},
      {{"DATA.TXT", "?"}, {"DATA.TXT", "?"}},  // only the first argument asks for help
      {{"data.txt", "help"}, {"data.txt", "help"}},
      {{"caf\xc3\xa9.txt"}, {"caf\xc3\xa9.txt"}},
      // "--" ends the options: what follows is a name whatever it begins with.
      {{"--", "-x.txt", "/h"}, {"-x.txt", "/h"}},
      {{"a", "--", "--"}, {"a", "--"}},
      {{"--", "--help"}, {"--help"}},
      {{"--", "?"}, {"?"}},
      {{"--"}, {}},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments, existsInTest);
    EXPECT_EQ(line.request, Request::kSession) << shown(c.arguments);
    EXPECT_EQ(line.names, c.names) << shown(c.arguments);
  }
}

TEST(CommandLineTest, SwitchesAndAThirdNameAreUsageErrors) {
  struct Case {
    Arguments arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"/h"}, kSwitch},
      {{"/HELP"}, kSwitch},
      {{"/"}, kSwitch},
      {{"/x", "a"}, kSwitch},
      {{"a", "b", "/x"}, kSwitch},  // strictly in order: the switch comes before a third name
      {{"-q"}, kSwitch},
      {{"-?"}, kSwitch},
      {{"-H"}, kSwitch},  // "-h" is lower case only
      {{"--VERSION"}, kSwitch},
      {{"--verbose"}, kSwitch},
      {{"a", "-x.txt"}, kSwitch},
      {{"a", "--help"}, kSwitch},  // options count as the first argument only
      {{"a", "-V"}, kSwitch},
      {{"a", "/?"}, kSwitch},
      {{"a", "b", "c"}, kTooMany},
      {{"a", "b", "c", "/x"}, kTooMany},
      {{"a", "b", "--", "-c"}, kTooMany},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}, kTooMany},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments, existsInTest);
    EXPECT_EQ(line.request, Request::kUsageError) << shown(c.arguments);
    EXPECT_EQ(line.message, c.message) << shown(c.arguments);
  }
}

TEST(CommandLineTest, OptionsAsTheFirstArgument) {
  struct Case {
    Arguments arguments;
    Request request;
  };
  const Case cases[] = {
      {{"?"}, Request::kHelpWords},
      {{"help"}, Request::kHelpWords},
      {{"HeLp"}, Request::kHelpWords},
      {{"/?"}, Request::kHelpWords},
      {{"HELP", "ME"}, Request::kHelpWords},  // the rest is not looked at
      {{"?", "/x", "a", "b", "c"}, Request::kHelpWords},
      {{"--help"}, Request::kHelpOption},
      {{"--HELP"}, Request::kHelpOption},
      {{"-h"}, Request::kHelpOption},
      {{"-h", "-q"}, Request::kHelpOption},
      {{"--version"}, Request::kVersion},
      {{"-V"}, Request::kVersion},
      {{"--version", "a", "b", "c"}, Request::kVersion},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments, existsInTest);
    EXPECT_EQ(line.request, c.request) << shown(c.arguments);
    EXPECT_TRUE(line.names.empty()) << shown(c.arguments);
  }
}

TEST(CommandLineTest, ASlashNameIsLookedUpInTheFileSystem) {
  const std::string dir = test::makeTempDir("command-line");
  // Only a name with no second slash is looked up; the root's own entries do.
  EXPECT_EQ(parseCommandLine({"/tmp"}).names, Arguments{"/tmp"});
  EXPECT_EQ(parseCommandLine({"/quorvant-no-such-name"}).request, Request::kUsageError);
  EXPECT_EQ(parseCommandLine({dir + "/missing.txt"}).names, Arguments{dir + "/missing.txt"});
}

}  // namespace
}  // namespace quorvant
