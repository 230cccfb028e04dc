// The plain logic of tarvo: the command line, JSON text, codes and values as the pages
// write them, the monitor's signal names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/cli/cli_options.h"
#include "apps/cli/json_text.h"
#include "apps/cli/parameter_codes.h"
#include "apps/cli/report_texts.h"
#include "apps/cli/set_plan.h"
#include "models/model_profile.h"
#include "params/page_logic.h"
#include "tarvo_version.h"

namespace tarvo::cli {
namespace {

ParsedCommandLine parse(std::vector<std::string> arguments) {
  return parseCommandLine(arguments);
}

TEST(CliOptions, ParsesCommandsWithTheirOptions) {
  // Options follow the codes, either as "--port=value" or as a separate value. The model name
  // "kv-300" is read without regard to case, while codes are kept exactly as typed.
  const auto get = parse({"get", "P2-07", "p3-01", "--model", "kv-300", "--port=/dev/ttyUSB0",
                          "--baud", "57600", "--station", "7", "--json"});
  ASSERT_TRUE(get.options) << get.error;
  EXPECT_EQ(get.options->command, Command::Get);
  EXPECT_EQ(get.options->arguments, (std::vector<std::string>{"P2-07", "p3-01"}));
  EXPECT_EQ(get.options->model, models::Model::Kv300);
  EXPECT_EQ(get.options->port, "/dev/ttyUSB0");
  EXPECT_EQ(get.options->baud, 57600);
  EXPECT_EQ(get.options->station, 7);
  EXPECT_TRUE(get.options->json);

  // The signal list stays one string here and is split later by chooseSignals.
  const auto monitor = parse({"monitor", "--signals", "Motor Speed[RPM],Load Rate[%]", "--seconds",
                              "2.5", "--csv", "out.csv"});
  ASSERT_TRUE(monitor.options) << monitor.error;
  EXPECT_EQ(monitor.options->seconds, 2.5);
  EXPECT_EQ(monitor.options->signalList, "Motor Speed[RPM],Load Rate[%]");
}

TEST(CliOptions, RefusesBadUsageNamingWhatIsWrong) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;
  };
  // Each error text must contain the word given. Station 0 and station 248 are both refused. diff
  // needs --model, --count needs --watch, and --csv needs a nonzero --samples. A flag given a
  // value with "=" is refused.
  const std::vector<Case> cases{
      {{}, "no command"},
      {{"fly"}, "fly"},
      {{"get"}, "CODE"},
      {{"get", "P2-07", "--model", "KV-999"}, "KV-999"},
      {{"get", "P2-07", "--station", "0"}, "--station"},
      {{"get", "P2-07", "--station", "248"}, "--station"},
      {{"get", "P2-07", "--baud", "fast"}, "fast"},
      {{"get", "P2-07", "--port"}, "--port needs a value"},
      {{"get", "P2-07", "--yes"}, "--yes"},
      {{"ports", "extra"}, "no arguments"},
      {{"diff", "a.lpa", "b.lpa"}, "--model"},
      {{"status", "--count", "3"}, "--watch"},
      {{"monitor", "--signals", "x", "--csv", "o.csv"}, "--samples"},
      {{"monitor", "--signals", "x", "--samples", "0", "--csv", "o.csv"}, "--samples"},
      {{"download", "f.lpa", "--json=yes"}, "takes no value"},
  };
  for (const Case& test : cases) {
    const auto parsed = parse(test.arguments);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find(test.named), std::string::npos) << parsed.error;
  }
}

TEST(CliOptions, HelpListsEveryCommandAndEachCommandsOptions) {
  const auto overview = parse({"--help"});
  ASSERT_TRUE(overview.helpText);
  for (const CommandInfo& command : commandTable()) {
    // The overview lists each command indented by two spaces, and each command's own help names
    // every option in its table entry.
    EXPECT_NE(overview.helpText->find("  " + std::string(command.name)), std::string::npos);
    const auto own = parse({std::string(command.name), "--help"});
    ASSERT_TRUE(own.helpText) << command.name;
    for (const Option option : command.options) {
      EXPECT_NE(own.helpText->find(std::string(optionInfo(option).name)), std::string::npos)
          << command.name << " " << optionInfo(option).name;
    }
  }
  // "help verify" yields the same text as the command's own help. --version yields "tarvo "
  // followed by the suite version and a newline.
  EXPECT_EQ(parse({"help", "verify"}).helpText, commandHelp(Command::Verify));
  EXPECT_EQ(parse({"--version"}).helpText, "tarvo " + std::string(kSuiteVersion) + "\n");
}

TEST(JsonText, EscapesEverythingThatWouldBreakTheStructure) {
  EXPECT_EQ(jsonString("a\"b\\c\nd\te"), R"("a\"b\\c\nd\te")");
  EXPECT_EQ(jsonString(std::string("\x01\x7f", 2)), R"("\u0001\u007f")");
  EXPECT_EQ(jsonString("다운로드"), "\"다운로드\"") << "valid UTF-8 stays";
  EXPECT_EQ(jsonString("\xff"
                       "a"),
            "\"\xEF\xBF\xBD"
            "a\"")
      << "a stray byte becomes U+FFFD";
  // E0 needs a second byte of at least A0, so 80 starts no valid sequence, and each of the two
  // bytes becomes its own U+FFFD.
  EXPECT_EQ(jsonString("\xE0\x80"), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"") << "a cut sequence";
  // add writes numbers and booleans as JSON values. addRaw and jsonArray insert their text as it
  // stands, so the elements "1" and "2" come out unquoted.
  EXPECT_EQ(JsonObject().add("n", 3).add("ok", false).addRaw("list", jsonArray({"1", "2"})).text(),
            R"({"n":3,"ok":false,"list":[1,2]})");
}

TEST(ParameterCodes, FindsParametersAndGroupsOfEveryModelByTheirCode) {
  for (const models::Model model : models::kAllModels) {
    for (const models::ParameterGroup& group : models::parameterGroups(model)) {
      // Group codes are matched without regard to case: "p" plus the group number finds the group.
      EXPECT_EQ(findGroupByCode(model, "p" + std::to_string(group.number)), &group);
      for (const models::ParameterRow& row : group.rows) {
        // Row codes may carry a leading '*', which is removed before the lookup.
        std::string code(row.code);
        if (code.starts_with('*')) {
          code.erase(0, 1);
        }
        const auto found = findParameter(model, code);
        ASSERT_TRUE(found) << code;
        EXPECT_EQ(found->row, &row);
      }
    }
    // An unknown group number, or a code with no number, finds nothing.
    EXPECT_FALSE(findParameter(model, "P99-01"));
    EXPECT_EQ(findGroupByCode(model, "P99"), nullptr);
    EXPECT_EQ(findGroupByCode(model, "Px"), nullptr);
  }
}

TEST(ParameterCodes, SplitsAssignments) {
  // The text is split at '='. An empty value is allowed, but an empty code is not.
  EXPECT_EQ(parseAssignment("P2-07=1500")->value, "1500");
  EXPECT_EQ(parseAssignment("P2-07=-1.5")->code, "P2-07");
  EXPECT_EQ(parseAssignment("P2-07=")->value, "");
  EXPECT_FALSE(parseAssignment("P2-07"));
  EXPECT_FALSE(parseAssignment("=5"));
}

// The typed value is what the page's write sends, whatever kind of input the row has.
TEST(ParameterCodes, ATypedValueIsSentAsTheDrivesValue) {
  using models::ValueSource;
  // For every source kind, turning the typed value into row input and back gives the same value as
  // the first write candidate.
  for (const ValueSource source : {ValueSource::ByInput, ValueSource::ListIndex,
                                   ValueSource::IndexThenText, ValueSource::EncoderIndex}) {
    for (const std::string value : {"0", "3", "7", "9", "10"}) {
      const auto candidates = params::writeCandidates(source, rowInputForValue(source, value));
      ASSERT_FALSE(candidates.empty());
      EXPECT_EQ(candidates.front(), value) << static_cast<int>(source);
    }
  }
  // The encoder list has no item for 8: nothing in range is sent.
  EXPECT_EQ(params::writeCandidates(ValueSource::EncoderIndex,
                                    rowInputForValue(ValueSource::EncoderIndex, "8")),
            std::vector<std::string>{"-1"});
  // A value typed for a plain input row passes through unchanged, decimals and all.
  EXPECT_EQ(
      params::writeCandidates(ValueSource::ByInput, rowInputForValue(ValueSource::ByInput, "12.5")),
      std::vector<std::string>{"12.5"});
}

TEST(ReportTexts, ChoosesSignalsByTheirMonitorNames) {
  const auto& graph = models::modelProfile(models::Model::Kv300).monitor.graph;
  // Names are matched ignoring case and surrounding spaces, and the graph's own spelling is
  // returned.
  const SignalChoice two = chooseSignals(graph, " motor speed[rpm] ,Load Rate[%]");
  ASSERT_TRUE(two.error.empty()) << two.error;
  ASSERT_EQ(two.signals.size(), 2U);
  EXPECT_EQ(two.signals[0]->text, "Motor Speed[RPM]");

  // One unknown name empties the whole choice. The error quotes that name and lists the names that
  // do exist.
  const SignalChoice unknown = chooseSignals(graph, "Motor Speed[RPM],Warp");
  EXPECT_TRUE(unknown.signals.empty());
  EXPECT_NE(unknown.error.find("\"Warp\""), std::string::npos);
  EXPECT_NE(unknown.error.find("Motor Speed[RPM]"), std::string::npos) << "names those it has";
  // A list made only of separators and spaces is an error.
  EXPECT_FALSE(chooseSignals(graph, " , ").error.empty());
  std::string five;
  for (int i = 0; i < 5; ++i) {
    five += "Motor Speed[RPM],";
  }
  EXPECT_FALSE(chooseSignals(graph, five).error.empty()) << "at most four series";
}

TEST(ReportTexts, ProgressBarAndDifferenceTable) {
  // progressBar(percent, width) fills width × percent / 100 cells, so 50 at width 10 fills five,
  // with the percentage right-aligned in three places. 140 is held to 100 and -3 to 0.
  EXPECT_EQ(progressBar(50, 10), "[#####     ]  50%");
  EXPECT_EQ(progressBar(140, 4), "[####] 100%");
  EXPECT_EQ(progressBar(-3, 4), "[    ]   0%");
  // No rows gives empty text, not even a header.
  EXPECT_EQ(differenceTable({}, "file", "drive"), "");
  const std::vector<files::ParameterDifference> rows{{2, 7, "P2-07", "Brake Speed", "1500", "12"}};
  // Columns are padded so entries line up under their headers, which are the two labels passed in.
  EXPECT_EQ(differenceTable(rows, "file", "drive"),
            "code     name         file  drive\nP2-07    Brake Speed  1500  12\n");
  // In JSON each row lists code, group, index and name, then the two labels as keys.
  EXPECT_EQ(
      differenceJson(rows, "file", "drive"),
      R"([{"code":"P2-07","group":2,"index":7,"name":"Brake Speed","file":"1500","drive":"12"}])");
}

// A time limit is a finite number of seconds up to a week: "inf", huge numbers and what a
// timer cannot hold are refused as bad usage, not run as one sample or forever.
TEST(CliOptions, SecondsOnlyInASaneRange) {
  // Accepted values run from just above 0 up to 604800 seconds. 604800.5 and 2200000 are too
  // large, 0 is too small, and text with a unit or no text at all is refused.
  const auto monitorFor = [](const std::string& seconds) {
    return parse({"monitor", "--signals", "x", "--csv", "o.csv", "--seconds", seconds});
  };
  for (const std::string bad :
       {"inf", "-inf", "nan", "1e300", "9.3e15", "2200000", "604800.5", "0", "-1", "1s", ""}) {
    const auto parsed = monitorFor(bad);
    EXPECT_FALSE(parsed.options) << bad;
    EXPECT_NE(parsed.error.find("--seconds"), std::string::npos) << bad << ": " << parsed.error;
  }
  for (const std::string good : {"0.001", "2.5", "604800"}) {
    const auto parsed = monitorFor(good);
    ASSERT_TRUE(parsed.options) << good << ": " << parsed.error;
    // seconds is optional in the options and is set only when given.
    EXPECT_EQ(*parsed.options->seconds, std::stod(good));
  }
}

// Ill-formed UTF-8 never reaches the JSON text: surrogates, overlong forms and code
// points past U+10FFFF each become U+FFFD, byte by byte where no character could start.
TEST(JsonText, IllFormedUtf8BecomesReplacementCharacters) {
  const std::string replacement = "\xEF\xBF\xBD";
  // The surrogate ED A0 80 gives three replacements, one per byte. The overlong C0 AF gives two,
  // E0 80 AF gives three, and F4 90 80 80, which lies above U+10FFFF, gives four.
  EXPECT_EQ(jsonString("\xED\xA0\x80"), "\"" + replacement + replacement + replacement + "\"")
      << "a surrogate";
  EXPECT_EQ(jsonString("\xC0\xAF"), "\"" + replacement + replacement + "\"") << "overlong /";
  EXPECT_EQ(jsonString("\xE0\x80\xAF"), "\"" + replacement + replacement + replacement + "\"");
  EXPECT_EQ(jsonString("\xF4\x90\x80\x80"),
            "\"" + replacement + replacement + replacement + replacement + "\"")
      << "above U+10FFFF";
  // These are the boundary cases that must survive unchanged: the last code point before the
  // surrogates, and a valid four-byte character.
  EXPECT_EQ(jsonString("\xED\x9F\xBF"), "\"\xED\x9F\xBF\"") << "U+D7FF stays";
  EXPECT_EQ(jsonString("\xF0\x9F\x98\x80"), "\"\xF0\x9F\x98\x80\"") << "U+1F600 stays";
}

// `set` checks every assignment before the first write: one refused writes nothing.
TEST(SetPlan, OneRefusedAssignmentWritesNothing) {
  const models::Model model = models::Model::Kv300;
  // The lookup finds both codes and does not judge the values. 99999999 is refused only later, by
  // the check.
  const SetRequests looked =
      lookUpAssignments(model, std::vector<std::string>{"P2-07=100", "P2-08=99999999"});
  ASSERT_TRUE(looked.error.empty()) << looked.error;
  ASSERT_EQ(looked.requests.size(), 2U);
  // The link's range check, as a table: only 100 passes.
  const ParameterCheck check = [](const models::ParameterTarget&, std::string_view text, bool) {
    link::WriteCheck result;
    result.minimumText = "0";
    result.maximumText = "5000";
    if (text == "100") {
      result.verdict = link::WriteVerdict::Accepted;
      result.shownAs = "100";
    }
    return result;
  };
  const models::RefusalMessages& refusals = models::modelProfile(model).pages.refusals;
  // With one refusal, no write is planned at all, and the refusal text names the refused code.
  const SetPlan refused = checkAssignments(looked.requests, check, refusals);
  EXPECT_TRUE(refused.writes.empty());
  ASSERT_EQ(refused.refusals.size(), 1U);
  EXPECT_NE(refused.refusals[0].find("P2-08"), std::string::npos) << refused.refusals[0];

  // With only the first assignment, one write is planned. The text sent is the one shown, so there
  // is no rounding note.
  const SetPlan passed = checkAssignments(std::span(looked.requests).first(1), check, refusals);
  ASSERT_EQ(passed.writes.size(), 1U);
  EXPECT_EQ(passed.writes[0].sentText, "100");
  EXPECT_EQ(roundingNote(passed.writes[0]), std::nullopt);

  EXPECT_FALSE(
      lookUpAssignments(model, std::vector<std::string>{"P2-07=1", "P9-99=1"}).error.empty());
  // An empty list is written as "none".
  EXPECT_EQ(writtenAndNotWritten(std::vector<std::string>{"P2-07"}, {}),
            "written: P2-07; not written: none");
}

// A value the parameter's decimals round is named with what was written.
TEST(SetPlan, ARoundedValueIsNamedWithWhatWasWritten) {
  const SetRequests looked =
      lookUpAssignments(models::Model::Kv300, std::vector<std::string>{"P2-07=12.55"});
  ASSERT_EQ(looked.requests.size(), 1U);
  // The typed "12.55" is shown as "12.6", so the note names both and continues after the opening
  // parenthesis.
  CheckedWrite write{looked.requests[0], "12.55", {}};
  write.check.verdict = link::WriteVerdict::Accepted;
  write.check.shownAs = "12.6";
  const std::optional<std::string> note = roundingNote(write);
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ(note->rfind("P2-07: 12.55 written as 12.6 (", 0), 0U) << *note;
  // "12.550" is the same number as "12.55", so no note is made.
  write.check.shownAs = "12.550";
  EXPECT_EQ(roundingNote(write), std::nullopt) << "the same number";
}

// What a download stopped between groups had written, group by group.
TEST(ReportTexts, DownloadedGroupsNamesWhatWasWritten) {
  using files::DownloadStep;
  using files::DownloadStepKind;
  // The second field is the group number, as the results show. The station switch has group 0 and
  // belongs to no group.
  const std::vector<DownloadStep> plan{
      {DownloadStepKind::BlockWrite, 1, 1, {"1"}, 0, false, 10},
      {DownloadStepKind::SwitchStation, 0, 0, {}, 3, false, 10},
      {DownloadStepKind::BlockWrite, 2, 1, {"1"}, 0, false, 20},
      {DownloadStepKind::BlockWrite, 2, 20, {"1"}, 0, false, 30},
      {DownloadStepKind::BlockWrite, 3, 1, {"1"}, 0, false, 40},
  };
  // Step 0 covers all of P1. Step 2 covers only one of P2's two block writes. Step 4, the only
  // step for P3, is not accepted.
  const std::vector<std::size_t> accepted{0, 2};
  const DownloadedGroups groups = downloadedGroups(plan, accepted);
  EXPECT_EQ(groups.written, std::vector<std::string>{"P1"});
  EXPECT_EQ(groups.partlyWritten, std::vector<std::string>{"P2"});
  EXPECT_EQ(groups.notWritten, std::vector<std::string>{"P3"});
  EXPECT_EQ(downloadedGroupsText(groups),
            "groups written: P1; partly written: P2; not written: P3");
  // With nothing accepted, the empty "partly written" part is left out of the text.
  EXPECT_EQ(downloadedGroupsText(downloadedGroups(plan, {})),
            "groups written: none; not written: P1, P2, P3");
}

}  // namespace
}  // namespace tarvo::cli
