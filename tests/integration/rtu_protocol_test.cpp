// The register protocol of the simulated KV-300, KV-200S and KV-200, spoken over the pty
// with the loader's frame builders and receive step: reads, writes, block writes,
// command and alarm frames, exception replies, station addressing.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "drive_links.h"
#include "link/request_frames.h"
#include "link/value_codec.h"
#include "models/parameter_group.h"

namespace tarvo::test {
namespace {

using models::Model;

// A drive holds integers 0..65535 as a zero high word and the value; everything else
// (negative, fractional, wider than 16 bits) as the IEEE single of the value.
std::uint32_t expectedWord(double value) {
  // Only a whole number from 0 to 65535 keeps the plain form, e.g. 12.0 gives 0x0000000C and
  // 65535.0 gives 0x0000FFFF; 65536.0 fails the range test and goes to the single branch, as
  // 0x47800000. A negative zero passes the test too, since -0.0 >= 0.0 holds, and becomes word 0.
  if (value >= 0.0 && value <= 65535.0 && std::floor(value) == value) {
    return static_cast<std::uint32_t>(value);
  }
  // The value is narrowed to float before its bits are taken, so a double with more precision than
  // a single is compared as its rounded single, e.g. -2.5 gives 0xC0200000.
  return singleBits(static_cast<float>(value));
}

// The text a user would type for a limit: whole numbers for integer parameters, the
// shortest fixed-point text of the single for the others.
std::string limitText(const link::ParameterDescriptor& descriptor, float limit) {
  // 64 characters hold the longest fixed-point text a float can need: 39 digits for the largest
  // finite single, plus a sign.
  char buffer[64];
  // Integer limits are cast to long long, which drops any fraction toward zero; float limits use
  // fixed format without a precision, which gives the shortest text that reads back as the same
  // single, e.g. 12.5F gives "12.5" and 0.1F gives "0.1".
  const auto result =
      descriptor.kind == link::ValueKind::Integer
          ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(limit))
          : std::to_chars(buffer, buffer + sizeof buffer, limit, std::chars_format::fixed);
  // to_chars writes no terminating zero, so the string is cut at result.ptr rather than read up to
  // a null.
  return std::string(buffer, result.ptr);
}

// Consecutive registers of a table, cut into reads of at most kMaxReadRegisters.
std::vector<std::pair<std::uint16_t, std::uint16_t>> readRuns(
    std::span<const link::ParameterDescriptor> table) {
  // Each pair is (first register, register count).
  std::vector<std::pair<std::uint16_t, std::uint16_t>> runs;
  for (const link::ParameterDescriptor& descriptor : table) {
    const std::uint16_t address = descriptor.registerAddress;
    // A descriptor joins the current run only if its address follows the run's last register
    // directly and the run is still below kMaxReadRegisters. Addresses 100, 101, 102, 110 give
    // (100,3) and (110,1). Only neighbours in table order merge, so a repeated or lower address
    // starts a new run. The sum is computed as int, so a run ending at 65535 never wraps onto
    // address 0.
    if (!runs.empty() && runs.back().first + runs.back().second == address &&
        runs.back().second < link::kMaxReadRegisters) {
      ++runs.back().second;
    } else {
      runs.emplace_back(address, 1);
    }
  }
  return runs;
}

// These two rows are left out of the limit and block-write tests because writing them changes more
// than their own register: one moves the drive to a new station, the other restores every default.
bool isSpecialRow(const models::ParameterRow& row) {
  return row.options.step == models::RowStep::StationFollowsId ||
         row.options.step == models::RowStep::Initialisation;
}

// Each test gets its own RtuLink for the model parameter, so register changes made by one test
// never carry into the next.
class SimRtu : public ::testing::TestWithParam<Model> {
 protected:
  // Reads `count` registers from `first` and checks every value against what the drive
  // holds, word for word.
  void expectReadMatchesDrive(std::uint16_t first, std::uint16_t count) {
    // The trace labels any failure below with the read's first register and count, since this
    // helper runs many times within one test.
    SCOPED_TRACE("read " + std::to_string(first) + " count " + std::to_string(count));
    const RtuExchange exchange = link.read(first, count);
    ASSERT_TRUE(exchange.handled());
    ASSERT_EQ(link.replyFunction(), link::kReadRegisters);
    // Five bytes frame four data bytes per register, e.g. count 18 gives 5 + 72 = 77 bytes.
    ASSERT_EQ(exchange.received.size(), 5U + 4U * count);
    // The raw 32-bit words are checked against the encoding rule, and the decoded floats against
    // the value itself, so both the wire form and its decoding are tested.
    const std::vector<std::uint32_t> words = link.replyWords();
    ASSERT_EQ(words.size(), count);
    const std::vector<float> values = link.replyValues();
    ASSERT_EQ(values.size(), count);
    for (std::uint16_t i = 0; i < count; ++i) {
      // The drive holds each value as a double; it is narrowed to float for the value check
      // because that is what the reply can carry.
      const auto held = link.drive.registerValue(static_cast<std::uint16_t>(first + i));
      ASSERT_TRUE(held.has_value()) << "register " << first + i;
      EXPECT_EQ(words[i], expectedWord(*held)) << "register " << first + i;
      EXPECT_EQ(values[i], static_cast<float>(*held)) << "register " << first + i;
    }
  }

  // Built from the test parameter during construction; its station is used below to build the
  // expected exception frames.
  RtuLink link{GetParam()};
};

// --- Reads -----------------------------------------------------------------------------

TEST_P(SimRtu, EveryParameterGroupReadsBackWhatTheDriveHolds) {
  // Every group is read in as few requests as readRuns allows, so read lengths up to the maximum
  // are exercised.
  for (const models::ParameterGroup& group : link.profile().groups) {
    SCOPED_TRACE("P" + std::to_string(group.number));
    for (const auto& [first, count] : readRuns(group.descriptors)) {
      expectReadMatchesDrive(first, count);
    }
  }
}

// Besides the parameter groups, every other read area a model profile names is read here: status,
// test operation and gain tuning.
TEST_P(SimRtu, StatusTestAndTuningRegistersRead) {
  const models::ModelProfile& profile = link.profile();
  {
    // The status block, in one read. Load rates move on their own while the motor
    // stands; every other item must be what the drive reports.
    const RtuExchange exchange =
        link.read(profile.status.firstRegister, profile.status.registerCount);
    ASSERT_TRUE(exchange.handled());
    const std::vector<std::uint32_t> words = link.replyWords();
    ASSERT_EQ(words.size(), profile.status.registerCount);
    for (std::size_t i = 0; i < profile.status.items.size(); ++i) {
      const models::StatusItem& item = profile.status.items[i];
      // Items whose name contains "Load" are skipped but still occupy their word, so index i keeps
      // matching item i.
      if (std::string_view(item.name).find("Load") != std::string_view::npos) {
        continue;
      }
      const auto held = link.drive.registerValue(item.descriptor.registerAddress);
      ASSERT_TRUE(held.has_value()) << item.caption;
      // The I/O status word is compared as the raw integer the drive holds, without the
      // single-float rule of expectedWord.
      if (item.descriptor.registerAddress == link.ioRegister()) {
        // Terminal bits travel as they are, whatever their number.
        EXPECT_EQ(words[i], static_cast<std::uint32_t>(*held)) << item.caption;
      } else {
        EXPECT_EQ(words[i], expectedWord(*held)) << item.caption;
      }
    }
  }
  const models::TestOperationProfile& tests = profile.testOperation;
  // A jog speed address of 0 means the profile has no jog speed register, so no read is tried.
  if (tests.jog.available && tests.jog.speed.descriptor.registerAddress != 0) {
    expectReadMatchesDrive(tests.jog.speed.descriptor.registerAddress, 1);
  }
  if (tests.autoJog.available) {
    expectReadMatchesDrive(tests.autoJog.readFirstRegister, tests.autoJog.readCount);
  }
  if (tests.positionTeaching.available) {
    // The taught position may be any value, so only a handled reply is required here, not a match.
    const RtuExchange exchange = link.read(tests.positionTeaching.positionRegister, 1);
    EXPECT_TRUE(exchange.handled());
  }
  const models::GainTuningProfile& tuning = profile.monitor.tuning;
  // Auto-tuning block reads and the advanced gain rows are each checked word for word when the
  // model offers tuning.
  if (tuning.available) {
    for (const models::MonitorBlockRead& block : tuning.autoTuning.reads) {
      expectReadMatchesDrive(block.start, block.count);
    }
    for (const models::GainRow& row : tuning.advanced.rows) {
      expectReadMatchesDrive(row.descriptor.registerAddress, 1);
    }
  }
}

TEST_P(SimRtu, ValuesTravelAsIntegersOrSingles) {
  // A status register with room for every case below.
  const models::StatusItem* wide = nullptr;
  // The first status item whose limits span at least -100000 to 100000 is taken, so every test
  // value lies within its range.
  for (const models::StatusItem& item : link.profile().status.items) {
    if (item.descriptor.minimum <= -100000.0F && item.descriptor.maximum >= 100000.0F) {
      wide = &item;
      break;
    }
  }
  ASSERT_NE(wide, nullptr);
  const std::uint16_t address = wide->descriptor.registerAddress;
  // Each case pairs a value with the word the drive must send: 65535 is the last plain integer,
  // 65536 switches to the single form, and negative or fractional values are always singles.
  const struct {
    double value;
    std::uint32_t word;
  } cases[] = {
      {0.0, 0x00000000},      {1.0, 0x00000001},  {65535.0, 0x0000FFFF}, {65536.0, 0x47800000},
      {100000.0, 0x47C35000}, {-1.0, 0xBF800000}, {-2.5, 0xC0200000},    {12.25, 0x41440000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // The value is stored directly in the simulator, not written over the link, so only the read
    // encoding is tested here.
    ASSERT_TRUE(link.drive.setRegister(address, c.value));
    const RtuExchange exchange = link.read(address, 1);
    ASSERT_TRUE(exchange.handled());
    EXPECT_EQ(link.replyWords(), std::vector<std::uint32_t>{c.word});
    EXPECT_EQ(link.replyValues(), std::vector<float>{static_cast<float>(c.value)});
  }
}

TEST_P(SimRtu, UndefinedRegistersAndBadCountsGetExceptionReplies) {
  const std::uint8_t station = link.station;
  constexpr std::uint16_t kNowhere = 9999;
  // Register 9999 must be undefined in every model, or the exception checks below would test
  // nothing.
  ASSERT_FALSE(link.drive.registerValue(kNowhere).has_value());

  // An exception reply sets the high bit of the request's function code: 3 becomes 0x83, 6 becomes
  // 0x86, and 16 (0x10) becomes 0x90. Exception code 2 is used for an undefined address and code 3
  // for a count or value the drive refuses.
  EXPECT_EQ(link.read(kNowhere, 1).received, exceptionFrame(station, 3, 2));
  EXPECT_EQ(link.replyFunction(), 0x83);

  // A run that starts on a defined register and runs past the end of its group.
  const models::ParameterGroup& first = link.profile().groups.front();
  // The group's last register is followed by an undefined one, so a two-register read from it
  // starts on a defined address and runs into the gap.
  const std::uint16_t last = first.descriptors.back().registerAddress;
  ASSERT_FALSE(link.drive.registerValue(static_cast<std::uint16_t>(last + 1)).has_value());
  EXPECT_EQ(link.read(last, 2).received, exceptionFrame(station, 3, 2));

  // Counts the drive cannot answer.
  EXPECT_EQ(link.read(last, 0).received, exceptionFrame(station, 3, 3));
  EXPECT_EQ(
      link.read(first.descriptors.front().registerAddress, link::kMaxReadRegisters + 1).received,
      exceptionFrame(station, 3, 3));

  // Writes to no register, or to a read-only status register.
  EXPECT_EQ(link.writeWord(kNowhere, 1).received, exceptionFrame(station, 6, 2));
  // An exception reply is not taken as an acknowledgement, even though a reply arrived.
  EXPECT_EQ(link.replyFunction(), 0x86);
  EXPECT_FALSE(link.acknowledged());
  // The first status register exists but is read-only; the drive still answers with code 2, as for
  // no register at all.
  EXPECT_EQ(link.writeWord(link.profile().status.firstRegister, 1).received,
            exceptionFrame(station, 6, 2));

  const std::uint32_t one[] = {1};
  EXPECT_EQ(link.writeBlock(kNowhere, one).received, exceptionFrame(station, 16, 2));
  EXPECT_EQ(link.replyFunction(), 0x90);

  // A block that runs off the end of the group stores nothing, not even its first value.
  const link::ParameterDescriptor& lastDescriptor = first.descriptors.back();
  // The first word is set to the other limit of the last register, so a partly stored block would
  // show as a changed value.
  const double before = *link.drive.registerValue(last);
  const float other =
      before == lastDescriptor.minimum ? lastDescriptor.maximum : lastDescriptor.minimum;
  // The second word falls on the undefined register after the group, which makes the whole frame
  // invalid.
  const std::uint32_t pastTheEnd[] = {
      link.loaderWord(lastDescriptor, limitText(lastDescriptor, other)), 0};
  EXPECT_EQ(link.writeBlock(last, pastTheEnd).received, exceptionFrame(station, 16, 2));
  // The last register keeps its earlier value: the drive checks the whole block before storing any
  // of it.
  EXPECT_EQ(*link.drive.registerValue(last), before);
}

// --- Writes ----------------------------------------------------------------------------

TEST_P(SimRtu, EveryParameterTakesItsLimitsAndRefusesValuesBeyond) {
  const std::uint8_t station = link.station;
  for (const models::ParameterGroup& group : link.profile().groups) {
    for (const models::ParameterRow& row : group.rows) {
      // Special rows are skipped because a limit write to them would move the station or reset the
      // other registers.
      if (isSpecialRow(row)) {
        continue;
      }
      SCOPED_TRACE(std::string(row.code));
      const link::ParameterDescriptor& d = row.descriptor;
      const std::uint16_t address = d.registerAddress;
      // The minimum is written first and then the maximum, each as the text a user would type, so
      // the register ends at its maximum.
      for (const float limit : {d.minimum, d.maximum}) {
        const RtuExchange exchange = link.writeText(d, limitText(d, limit));
        ASSERT_TRUE(exchange.handled()) << limit;
        // A good write is acknowledged by echoing the request, compared here with the ten bytes of
        // link.request(10).
        EXPECT_EQ(exchange.received, link.request(10)) << "a write is acknowledged by its echo";
        EXPECT_TRUE(link.acknowledged());
        EXPECT_EQ(static_cast<float>(*link.drive.registerValue(address)), limit);
      }
      // Now at its maximum; values outside the limits are refused and change nothing.
      const float step = std::max(1.0F, std::fabs(d.maximum) * 0.01F);
      for (const float outside : {d.maximum + step, d.minimum - step}) {
        // Out-of-range values are sent as raw single bits, bypassing the loader's encoder, which
        // might refuse them before they reach the drive.
        const RtuExchange exchange = link.writeWord(address, singleBits(outside));
        EXPECT_EQ(exchange.received, exceptionFrame(station, 6, 3)) << outside;
        EXPECT_EQ(static_cast<float>(*link.drive.registerValue(address)), d.maximum) << outside;
      }
      // Only for unsigned integer rows whose maximum + 1 still fits the 16-bit plain form, e.g. a
      // maximum of 10 sends word 11.
      if (d.kind == link::ValueKind::Integer && d.minimum >= 0.0F && d.maximum < 65535.0F) {
        // One above the maximum as a plain integer word.
        const auto above = static_cast<std::uint32_t>(d.maximum) + 1U;
        EXPECT_EQ(link.writeWord(address, above).received, exceptionFrame(station, 6, 3));
        EXPECT_EQ(static_cast<float>(*link.drive.registerValue(address)), d.maximum);
      }
    }
  }
}

TEST_P(SimRtu, BlockWriteStoresEveryValueOrNone) {
  // P3 is the group taken from the model tables for the block-write test.
  const models::ParameterGroup* group = models::findGroup(GetParam(), 3);
  ASSERT_NE(group, nullptr);
  // The first rows of P3, one register after another.
  std::vector<const models::ParameterRow*> rows;
  for (const models::ParameterRow& row : group->rows) {
    // The loop stops at the first gap, special row or sixth row rather than skipping them, so the
    // chosen rows are one unbroken run of registers from the group's start.
    if (rows.size() == 6 || isSpecialRow(row) ||
        (!rows.empty() &&
         row.descriptor.registerAddress != rows.back()->descriptor.registerAddress + 1)) {
      break;
    }
    rows.push_back(&row);
  }
  // At least three rows are needed so that the refused value below has neighbours on both sides.
  ASSERT_GE(rows.size(), 3U);
  const std::uint16_t first = rows.front()->descriptor.registerAddress;

  std::vector<float> changed;
  std::vector<std::uint32_t> words;
  for (const models::ParameterRow* row : rows) {
    const link::ParameterDescriptor& d = row->descriptor;
    const double now = *link.drive.registerValue(d.registerAddress);
    // Each row moves to the limit it does not hold now, so each stored value differs from the one
    // before.
    changed.push_back(static_cast<float>(now) == d.minimum ? d.maximum : d.minimum);
    words.push_back(link.loaderWord(d, limitText(d, changed.back())));
  }
  const RtuExchange stored = link.writeBlock(first, words);
  ASSERT_TRUE(stored.handled());
  // The acknowledgement is eight bytes: the request's station, function, first register and count
  // are echoed in the first six, and the last two are the frame check.
  ASSERT_EQ(stored.received.size(), 8U);
  EXPECT_EQ(std::vector<std::uint8_t>(stored.received.begin(), stored.received.begin() + 6),
            link.request(6))
      << "station, function, first register and count come back";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(static_cast<float>(*link.drive.registerValue(rows[i]->descriptor.registerAddress)),
              changed[i])
        << rows[i]->code;
  }

  // The same block again with one value beyond its maximum: nothing is stored.
  std::vector<std::uint32_t> refused;
  for (const models::ParameterRow* row : rows) {
    const link::ParameterDescriptor& d = row->descriptor;
    // The second block flips every row back again, so a partial store would show as a change at
    // any position.
    const float back = static_cast<float>(*link.drive.registerValue(d.registerAddress)) == d.minimum
                           ? d.maximum
                           : d.minimum;
    refused.push_back(link.loaderWord(d, limitText(d, back)));
  }
  const link::ParameterDescriptor& middle = rows[rows.size() / 2]->descriptor;
  // The middle value becomes maximum + max(1, maximum), always above the maximum, e.g. 300 gives
  // 600 and 0.5 gives 1.5.
  refused[rows.size() / 2] = singleBits(middle.maximum + std::max(1.0F, middle.maximum));
  EXPECT_EQ(link.writeBlock(first, refused).received, exceptionFrame(link.station, 16, 3));
  // None of the rows before or after the refused one took its new value.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(static_cast<float>(*link.drive.registerValue(rows[i]->descriptor.registerAddress)),
              changed[i])
        << rows[i]->code;
  }
  // Exactly the two block frames of this test reached the drive; the refused one is counted as
  // received even though nothing was stored.
  EXPECT_EQ(link.drive.framesReceived(link::kWriteRegisters), 2U);
}

TEST_P(SimRtu, ParameterInitialisationRestoresDefaults) {
  const models::ParameterRow* initialisation = nullptr;
  std::vector<std::pair<std::uint16_t, double>> defaults;
  // Defaults are recorded before anything is written, so they are the values the fresh simulator
  // starts with.
  for (const models::ParameterGroup& group : link.profile().groups) {
    for (const models::ParameterRow& row : group.rows) {
      if (row.options.step == models::RowStep::Initialisation) {
        initialisation = &row;
      } else {
        defaults.emplace_back(row.descriptor.registerAddress,
                              *link.drive.registerValue(row.descriptor.registerAddress));
      }
    }
  }
  ASSERT_NE(initialisation, nullptr);

  // Move one ordinary parameter of every group away from its default.
  int moved = 0;
  for (const models::ParameterGroup& group : link.profile().groups) {
    for (const models::ParameterRow& row : group.rows) {
      const link::ParameterDescriptor& d = row.descriptor;
      const double now = *link.drive.registerValue(d.registerAddress);
      // Fixed rows, where minimum equals maximum, cannot be moved away from their default.
      if (isSpecialRow(row) || d.minimum == d.maximum) {
        continue;
      }
      const float other = static_cast<float>(now) == d.maximum ? d.minimum : d.maximum;
      ASSERT_TRUE(link.writeText(d, limitText(d, other)).handled()) << row.code;
      ASSERT_NE(*link.drive.registerValue(d.registerAddress), now) << row.code;
      ++moved;
      // One moved row per group is enough; the break leaves the other rows of the group at their
      // defaults.
      break;
    }
  }
  // Every group must have held at least one movable row, or the reset would go untested for that
  // group.
  ASSERT_EQ(moved, static_cast<int>(link.profile().groups.size()));

  // Writing 1 to the initialisation row is echoed like any write and puts every recorded register
  // back to its default.
  const RtuExchange exchange = link.writeText(initialisation->descriptor, "1");
  ASSERT_TRUE(exchange.handled());
  EXPECT_EQ(exchange.received, link.request(10));
  for (const auto& [address, value] : defaults) {
    EXPECT_EQ(*link.drive.registerValue(address), value) << "register " << address;
  }
}

// --- Command and alarm frames ------------------------------------------------------------

std::vector<models::TestCommand> commandFramesOf(const models::ModelProfile& profile) {
  // Every command frame a model offers is collected: jog, position-teaching modes and moves,
  // auto-jog switches, simulation on and off, and the two alarm resets.
  std::vector<models::TestCommand> commands;
  const models::TestOperationProfile& tests = profile.testOperation;
  if (tests.jog.available) {
    commands.insert(commands.end(), {tests.jog.jogOn, tests.jog.forwardRun, tests.jog.reverseRun,
                                     tests.jog.stop, tests.jog.jogOff});
  }
  if (tests.positionTeaching.available) {
    for (const models::TeachingCommand& mode : tests.positionTeaching.modes) {
      commands.push_back(mode.command);
    }
    commands.insert(
        commands.end(),
        {tests.positionTeaching.clockwise.command, tests.positionTeaching.counterClockwise.command,
         tests.positionTeaching.stop.command, tests.positionTeaching.exit.command});
  }
  for (const models::AutoJogSwitch& autoSwitch : tests.autoJog.switches) {
    commands.push_back(autoSwitch.command);
  }
  if (tests.simulation.available) {
    commands.insert(commands.end(), {tests.simulation.modeOn, tests.simulation.modeOff});
  }
  // The alarm frames are dereferenced without a check, so every model in the suite needs a profile
  // with alarm frames.
  const models::AlarmFrames& alarms = *profile.alarms.frames;
  for (const models::AlarmFrame& frame : {alarms.reset, alarms.historyReset}) {
    // Alarm resets are turned into register commands so that they go through the same echo check
    // as the test commands.
    commands.push_back(
        models::registerCommand(frame.functionCode, frame.registerAddress, frame.value));
  }
  return commands;
}

TEST_P(SimRtu, CommandFramesAreAcknowledgedByTheirEcho) {
  const std::vector<models::TestCommand> commands = commandFramesOf(link.profile());
  // At least four frames are required, so a profile that offers almost no commands fails here.
  ASSERT_GE(commands.size(), 4U);
  for (const models::TestCommand& command : commands) {
    SCOPED_TRACE("function " + std::to_string(command.function) + " register " +
                 std::to_string(command.registerAddress));
    // The count is taken per command, so commands that share a function code are each seen to add
    // exactly one frame.
    const std::uint64_t before = link.drive.framesReceived(command.function);
    const RtuExchange exchange = link.command(command);
    ASSERT_TRUE(exchange.handled());
    // The expected frame is built for the link's station, and both the echo and the drive's last
    // request must match it byte for byte.
    const link::ValueFrame sent = command.valueFrame(link.station);
    EXPECT_EQ(exchange.received, std::vector<std::uint8_t>(sent.begin(), sent.end()));
    EXPECT_TRUE(link.acknowledged());
    EXPECT_EQ(link.drive.framesReceived(command.function), before + 1);
    EXPECT_EQ(link.drive.lastRequest(), std::vector<std::uint8_t>(sent.begin(), sent.end()));
  }
}

TEST_P(SimRtu, AlarmReadsReplyLikeARegisterRead) {
  const models::AlarmFrames& frames = *link.profile().alarms.frames;
  const float none = static_cast<float>(link.profile().alarms.noAlarmCode);

  // The present-alarm reply is nine bytes: five framing bytes around one four-byte code, which
  // decodes to the no-alarm code on a fresh drive.
  RtuExchange present = link.alarmFrame(frames.present);
  ASSERT_TRUE(present.handled());
  EXPECT_EQ(link.replyFunction(), link::kAlarmRead);
  EXPECT_EQ(present.received.size(), 9U);
  EXPECT_EQ(link.replyValues(), std::vector<float>{none});

  const RtuExchange history = link.alarmFrame(frames.history);
  ASSERT_TRUE(history.handled());
  // The history reply holds ten four-byte codes, 5 + 40 bytes, all equal to the no-alarm code.
  EXPECT_EQ(history.received.size(), 5U + 40U);
  const std::vector<float> codes = link.replyValues();
  ASSERT_EQ(codes.size(), 10U);
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(codes[i], none) << i;
  }
  EXPECT_EQ(link.drive.framesReceived(link::kAlarmRead), 2U);
}

// --- Stations --------------------------------------------------------------------------

TEST_P(SimRtu, FramesForOtherStationsAndBadChecksAreIgnored) {
  const std::uint16_t first = link.profile().status.firstRegister;
  constexpr std::uint8_t kOtherStation = 2;
  // The drive does receive the frame for station 2, counts it and keeps it as its last request,
  // but sends no answer within kSilenceWait.
  const std::vector<std::uint8_t> otherRead = link::buildReadRequest(kOtherStation, first, 1);
  link.client.send(otherRead);
  EXPECT_TRUE(link.client.listen(kSilenceWait).empty()) << "station 2 is not this drive";
  EXPECT_EQ(link.drive.framesReceived(link::kReadRegisters), 1U);
  EXPECT_EQ(link.drive.lastRequest(), otherRead);

  // Nor does it act on another station's write.
  const link::ParameterDescriptor& target = link.profile().groups.front().descriptors[1];
  // The other-station write carries a valid value different from the current one, so only the
  // station could explain why it is not stored.
  const double before = *link.drive.registerValue(target.registerAddress);
  const float other =
      static_cast<float>(before) == target.maximum ? target.minimum : target.maximum;
  const link::EncodedValue encoded = link::encodeForWrite(target, limitText(target, other));
  ASSERT_TRUE(encoded.ok());
  link.client.send(link::buildWriteRequest(kOtherStation, target.registerAddress, *encoded.word));
  EXPECT_TRUE(link.client.listen(kSilenceWait).empty());
  EXPECT_EQ(*link.drive.registerValue(target.registerAddress), before);

  std::vector<std::uint8_t> corrupted =
      link::buildReadRequest(link.station, target.registerAddress, 1);
  // Flipping the lowest bit of the last byte breaks the frame check; the drive counts it as a bad
  // frame and does not answer.
  corrupted.back() ^= 0x01U;
  link.client.send(corrupted);
  EXPECT_TRUE(link.client.listen(kSilenceWait).empty()) << "a frame with a bad CRC";
  EXPECT_EQ(link.drive.badFrames(), 1U);

  EXPECT_TRUE(link.read(first, 1).handled()) << "its own station is still answered";
  // The count is 2: the station-2 read and this one. The corrupted frame was not counted as a
  // read.
  EXPECT_EQ(link.drive.framesReceived(link::kReadRegisters), 2U);
}

TEST_P(SimRtu, SerialIdWriteMovesTheDriveAfterItHasAnswered) {
  const models::ParameterRow* serialId = nullptr;
  for (const models::ParameterGroup& group : link.profile().groups) {
    for (const models::ParameterRow& row : group.rows) {
      // If several rows had this step the last would be used; the test needs at least one.
      if (row.options.step == models::RowStep::StationFollowsId) {
        serialId = &row;
      }
    }
  }
  ASSERT_NE(serialId, nullptr);
  const std::uint16_t address = serialId->descriptor.registerAddress;
  EXPECT_EQ(*link.drive.registerValue(address), 1.0) << "the ID starts as the station";

  const RtuExchange exchange = link.writeText(serialId->descriptor, "5");
  ASSERT_TRUE(exchange.handled());
  // The answer to the ID write still carries station 1; the drive changes station only after
  // answering.
  EXPECT_EQ(exchange.received, link.request(10)) << "answered from the old station";
  EXPECT_EQ(exchange.received.front(), 1);
  EXPECT_EQ(link.drive.station(), 5);
  EXPECT_EQ(*link.drive.registerValue(address), 5.0);

  const std::uint16_t first = link.profile().status.firstRegister;
  // A read to station 1 now gets silence, which shows the station change took effect.
  link.client.send(link::buildReadRequest(link.station, first, 1));
  EXPECT_TRUE(link.client.listen(kSilenceWait).empty()) << "station 1 is gone";

  // Further requests are built for station 5, which the drive now answers.
  link.station = 5;
  const RtuExchange moved = link.read(first, 1);
  ASSERT_TRUE(moved.handled());
  EXPECT_EQ(moved.received.front(), 5);
}

TEST_P(SimRtu, StationQueryIsAnsweredWithTheStationByte) {
  // Station 7 is used so that a station-byte answer cannot be mistaken for the default station 1.
  RtuLink seven(GetParam(), 7);
  const std::uint8_t own = seven.profile().link.station.stationQueryByte;
  for (const std::uint8_t query : {link::kStationQueryKv200S, link::kStationQueryKv200}) {
    SCOPED_TRACE(static_cast<int>(query));
    // Only the query byte in the model's own profile is answered; the other byte gets silence, and
    // a model whose byte is neither gets silence for both.
    if (query == own) {
      const RtuExchange exchange = seven.queryStation(query);
      EXPECT_EQ(exchange.outcome, link::ReplyOutcome::StationByteTaken);
      EXPECT_EQ(exchange.received, std::vector<std::uint8_t>{7});
      // The receive state records the answer and clears the pending flag once the single byte is
      // taken.
      EXPECT_EQ(seven.state.stationAnswer, 7);
      EXPECT_FALSE(seven.state.stationQueryPending);
    } else {
      const std::uint8_t byte[] = {query};
      seven.client.send(byte);
      EXPECT_TRUE(seven.client.listen(kSilenceWait).empty()) << "not this model's query";
    }
  }
  // The drive still serves ordinary requests afterwards.
  EXPECT_TRUE(seven.read(seven.profile().status.firstRegister, 1).handled());
}

INSTANTIATE_TEST_SUITE_P(Rtu, SimRtu, ::testing::ValuesIn(kRtuModels), modelParamName);

// --- Encodings that only some models' tables call for -------------------------------------

TEST(SimRtuEncodings, NegativeWideAndFractionalValuesRoundTrip) {
  int negative = 0;
  int wide = 0;
  int fractional = 0;
  int refusedFraction = 0;
  // Each model gets a fresh link, so the rows found and written for one model cannot affect the
  // next.
  for (const Model model : kRtuModels) {
    SCOPED_TRACE(std::string(models::modelName(model)));
    RtuLink link(model);
    const models::ParameterRow* negativeRow = nullptr;
    const models::ParameterRow* wideRow = nullptr;
    const models::ParameterRow* fractionalRow = nullptr;
    const models::ParameterRow* integerRow = nullptr;
    for (const models::ParameterGroup& group : link.profile().groups) {
      for (const models::ParameterRow& row : group.rows) {
        const link::ParameterDescriptor& d = row.descriptor;
        if (isSpecialRow(row)) {
          continue;
        }
        const bool integer = d.kind == link::ValueKind::Integer;
        // Each kind takes the first matching ordinary row in table order; a model without such a
        // row skips that case.
        if (integer && d.minimum <= -5.0F && negativeRow == nullptr) {
          negativeRow = &row;
        }
        if (integer && d.maximum >= 100000.0F && wideRow == nullptr) {
          wideRow = &row;
        }
        if (!integer && d.roundingExponent < 0 && d.minimum <= 12.5F && d.maximum >= 12.5F &&
            fractionalRow == nullptr) {
          fractionalRow = &row;
        }
        // Rows whose range includes both 2 and 3 are chosen so that 2.5 lies within the limits,
        // and its refusal can come only from the fraction.
        if (integer && d.minimum <= 2.0F && d.maximum >= 3.0F && integerRow == nullptr) {
          integerRow = &row;
        }
      }
    }
    // Each case: the text the user types, the word the loader sends, the word the
    // drive replies with when the register is read back.
    auto roundTrip = [&link](const models::ParameterRow& row, std::string_view text,
                             std::uint32_t sent, std::uint32_t replied, float value) {
      SCOPED_TRACE(std::string(row.code) + " = " + std::string(text));
      const RtuExchange write = link.writeText(row.descriptor, text);
      ASSERT_TRUE(write.handled());
      // sentWord is the word the loader's encoder put in the write frame, checked apart from the
      // drive's reply word.
      EXPECT_EQ(link.sentWord(), sent);
      EXPECT_EQ(*link.drive.registerValue(row.descriptor.registerAddress), value);
      ASSERT_TRUE(link.read(row.descriptor.registerAddress, 1).handled());
      EXPECT_EQ(link.replyWords(), std::vector<std::uint32_t>{replied});
      EXPECT_EQ(link.replyValues(), std::vector<float>{value});
    };
    if (negativeRow != nullptr) {
      // The loader sends -5 as the 16-bit two's complement; the drive replies a single.
      roundTrip(*negativeRow, "-5", 0x0000FFFB, 0xC0A00000, -5.0F);
      ++negative;
    }
    if (wideRow != nullptr) {
      // 100000 is above 65535, so it travels as the single 0x47C35000 in both directions.
      roundTrip(*wideRow, "100000", 0x47C35000, 0x47C35000, 100000.0F);
      ++wide;
    }
    if (fractionalRow != nullptr) {
      // 12.5 has a fraction, so it travels as the single 0x41480000 in both directions.
      roundTrip(*fractionalRow, "12.5", 0x41480000, 0x41480000, 12.5F);
      ++fractional;
    }
    if (integerRow != nullptr) {
      const double before = *link.drive.registerValue(integerRow->descriptor.registerAddress);
      // The raw single of 2.5 is refused with code 3, replied from station 1, the link's default,
      // and the register keeps its value.
      EXPECT_EQ(link.writeWord(integerRow->descriptor.registerAddress, singleBits(2.5F)).received,
                exceptionFrame(1, 6, 3))
          << "a fraction is no value for integer parameter " << integerRow->code;
      EXPECT_EQ(*link.drive.registerValue(integerRow->descriptor.registerAddress), before);
      ++refusedFraction;
    }
  }
  // Every case must have met at least one model's table.
  EXPECT_GE(negative, 1);
  EXPECT_GE(wide, 1);
  // Three is required rather than one, so three models' tables must each supply a fractional float
  // row and an integer row to refuse fractions.
  EXPECT_EQ(fractional, 3);
  EXPECT_EQ(refusedFraction, 3);
}

}  // namespace
}  // namespace tarvo::test
