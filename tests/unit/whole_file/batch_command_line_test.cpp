// The command lines of the modes without the dialogue: what each takes and
// what it refuses.
#include "whole_file/batch_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "whole_file/mode_failure.h"

namespace quorvant {
namespace {

using Arguments = std::vector<std::string>;

// Only the five exact spellings name a mode. A different case, a single dash, no dash, a file
// name, --help and the empty string all give std::nullopt.
TEST(BatchCommandLine, TheFirstArgumentNamesTheMode) {
  EXPECT_EQ(batchModeOf("--check"), BatchMode::kCheck);
  EXPECT_EQ(batchModeOf("--export"), BatchMode::kExport);
  EXPECT_EQ(batchModeOf("--estimate"), BatchMode::kEstimate);
  EXPECT_EQ(batchModeOf("--from"), BatchMode::kFrom);
  EXPECT_EQ(batchModeOf("--infer"), BatchMode::kInfer);
  // Each refused spelling is streamed into the failure message, so a failing case names the
  // argument that was wrongly taken as a mode.
  for (const char* other : {"--CHECK", "-check", "check", "two-record.txt", "--help", ""}) {
    EXPECT_EQ(batchModeOf(other), std::nullopt) << other;
  }
}

TEST(BatchCommandLine, TakesNamesAndOptionsInAnyOrder) {
  // Options come before, between and after the two names, and the value of an option is taken both
  // as the next argument ("--max 5") and joined by "=". The first name found is DATA and the
  // second is LAYOUT; the trailing blank of the responses value is kept.
  const BatchCommand check =
      parseBatchCommand({"--check", "--max", "5", "dir/data.txt", "--responses=ABCDE ", "l.ini"});
  EXPECT_EQ(check.mode, BatchMode::kCheck);
  EXPECT_EQ(check.dataName, "dir/data.txt");
  EXPECT_EQ(check.layoutName, "l.ini");
  EXPECT_EQ(check.responses, "ABCDE ");
  EXPECT_EQ(check.maxLines, 5);
  // When no -o is given, outputName stays empty rather than taking a default name.
  EXPECT_EQ(check.outputName, std::nullopt);

  // --export is the mode that takes -o here, and --max=0 is accepted, so 0 is a valid count of
  // lines.
  const BatchCommand exported = parseBatchCommand({"--export", "d", "l", "-o", "out.csv", "--max=0"});
  EXPECT_EQ(exported.outputName, "out.csv");
  EXPECT_EQ(exported.maxLines, 0);
  // Without --max, maxLines is -1, which is kept apart from the accepted 0.
  EXPECT_EQ(parseBatchCommand({"--export", "d", "l"}).maxLines, -1);

  // After "--" a name may begin with "-"; a lone "-" is a name.
  const BatchCommand dashes = parseBatchCommand({"--check", "--", "-data", "-"});
  EXPECT_EQ(dashes.dataName, "-data");
  EXPECT_EQ(dashes.layoutName, "-");

  // An argument holding a space stays one name; the parser does not split arguments.
  EXPECT_EQ(parseBatchCommand({"--estimate", "x y.txt"}).dataName, "x y.txt");

  // --from passes everything after OLD.ini to the dialogue as it is.
  const BatchCommand from = parseBatchCommand({"--from", "old.ini", "data.txt", "/?", "--max"});
  EXPECT_EQ(from.layoutName, "old.ini");
  EXPECT_EQ(from.dialogueArguments, (Arguments{"data.txt", "/?", "--max"}));
  // When nothing follows OLD.ini, the dialogue gets no arguments.
  EXPECT_TRUE(parseBatchCommand({"--from", "old.ini"}).dialogueArguments.empty());

  // --infer prints with --print, and otherwise hands its names to the
  // dialogue after "--", so that none is taken for a switch there.
  const BatchCommand printed = parseBatchCommand({"--infer", "data.txt", "--print"});
  EXPECT_TRUE(printed.print);
  EXPECT_EQ(printed.dataName, "data.txt");
  // Without --print, DATA is still read past the "--", and the dialogue's list keeps the "--" and
  // the names exactly as given.
  const BatchCommand editor = parseBatchCommand({"--infer", "--", "-data.txt", "new.ini"});
  EXPECT_FALSE(editor.print);
  EXPECT_EQ(editor.dataName, "-data.txt");
  EXPECT_EQ(editor.dialogueArguments, (Arguments{"--", "-data.txt", "new.ini"}));
}

// -h or --help is taken anywhere among a mode's names and options. It wins over a later "--max x",
// which would otherwise be refused, and over a missing second name.
TEST(BatchCommandLine, HelpAnywhereBeforeTheNamesEnd) {
  for (const Arguments& arguments : std::vector<Arguments>{{"--check", "-h"},
                                                           {"--export", "d", "--help", "--max", "x"},
                                                           {"--estimate", "--help"},
                                                           {"--from", "-h"},
                                                           {"--infer", "d", "--help"}}) {
    // Only the first two arguments are streamed, enough to tell the cases apart.
    EXPECT_TRUE(parseBatchCommand(arguments).help) << arguments[0] << " " << arguments[1];
  }
  // After "--", "-h" is taken as the DATA name, so help is not set.
  EXPECT_FALSE(parseBatchCommand({"--check", "--", "-h", "l"}).help);
  // For --from, everything after OLD.ini goes to the dialogue untouched, so its -h is not this
  // mode's help.
  EXPECT_FALSE(parseBatchCommand({"--from", "old.ini", "-h"}).help);  // the dialogue's help word
}

// Every refusal is a ModeFailure of kind kUsage whose message is compared whole. The cases cover
// the wrong count of names, an option the mode does not take (-o outside --export, --max for
// --estimate and --infer), a missing value, a --max that is negative or not all digits, and an
// option given twice.
TEST(BatchCommandLine, RefusesWithWhatIsWrong) {
  const std::vector<std::pair<Arguments, std::string>> cases = {
      {{"--check"}, "--check needs two names: DATA and LAYOUT.ini"},
      {{"--check", "d"}, "--check needs two names: DATA and LAYOUT.ini"},
      {{"--export", "d", "l", "x"}, "--export needs two names: DATA and LAYOUT.ini"},
      {{"--estimate"}, "--estimate needs one name: DATA"},
      {{"--estimate", "d", "l"}, "--estimate needs one name: DATA"},
      {{"--estimate", "d", "--max", "3"}, "unknown option --max for --estimate"},
      {{"--check", "d", "l", "-o", "x"}, "unknown option -o for --check"},
      {{"--check", "d", "l", "--quiet"}, "unknown option --quiet for --check"},
      {{"--check", "d", "l", "--max"}, "--max needs a value"},
      {{"--check", "d", "l", "--max", "-1"}, "--max needs a number of lines, 0 or more, not \"-1\""},
      {{"--check", "d", "l", "--max", "5x"}, "--max needs a number of lines, 0 or more, not \"5x\""},
      {{"--check", "d", "l", "--max", "1", "--max", "2"}, "--max given twice"},
      {{"--export", "d", "l", "-o", "a", "-o", "b"}, "-o given twice"},
      {{"--check", "d", "l", "--responses"}, "--responses needs a value"},
      {{"--from"}, "--from needs the saved layout OLD.ini"},
      {{"--infer"}, "--infer needs DATA, and may take NEW.ini"},
      {{"--infer", "d", "n", "x"}, "--infer needs DATA, and may take NEW.ini"},
      {{"--infer", "--print", "d", "n"}, "--infer --print needs one name: DATA"},
      {{"--infer", "d", "--max", "3"}, "unknown option --max for --infer"},
      {{"--estimate", "d", "--print"}, "unknown option --print for --estimate"},
  };
  // If parsing returns, ADD_FAILURE records the refusal that should have come. An exception of
  // another type is not caught, so it fails the test as an error.
  for (const auto& [arguments, what] : cases) {
    try {
      parseBatchCommand(arguments);
      ADD_FAILURE() << "taken: " << what;
    } catch (const ModeFailure& failure) {
      EXPECT_EQ(failure.kind, FailureKind::kUsage);
      EXPECT_EQ(failure.message, what);
    }
  }
}

}  // namespace
}  // namespace quorvant
