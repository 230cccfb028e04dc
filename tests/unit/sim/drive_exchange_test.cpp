/*
 * Exercises the simulator's side of the serial line. A DriveExchange receives request bytes one at
 * a time, each with an arrival time, and gives a ReplyShape once a request is complete; a fault
 * list can silence a reply or raise an alarm. Free functions parse station lists and line-drive
 * arguments, reject drive sets that cannot share a line, and merge the answers of several drives
 * (collidedBytes, lineReply). DriveLine hands each byte to every drive's exchange and joins their
 * shapes into what the line carries back, including for gateway (MBAP) requests. All times come
 * from fixed start points, so each test chooses the pauses the exchange sees.
 */
#include "sim/drive_exchange.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "link/crc16.h"
#include "link/request_frames.h"
#include "link/station_address.h"
#include "models/model_profile.h"
#include "sim/drive_line.h"
#include "sim/line_collision.h"
#include "sim/line_drives.h"

namespace tarvo::sim {
namespace {

using std::chrono::milliseconds;

// Register address that every read in this file starts from.
constexpr std::uint16_t kStatusBlock = 10;

// A KV-300 exchange with a fixed start time, so each byte's time is the test's choice.
class DriveExchangeTest : public ::testing::Test {
 protected:
  // The exchange starts its clock at kStart, so later arrival times are counted from there.
  DriveExchangeTest() : exchange(options(), kStart) {}

  static SimulatorOptions options() {
    SimulatorOptions result;
    result.model = models::Model::Kv300;
    return result;
  }

  // Function 3 of `count` registers from `first`, built by the loader's frame builder.
  static std::vector<std::uint8_t> read(std::uint16_t first, std::uint16_t count) {
    // Always addressed to station 1, the station this single exchange answers.
    return link::buildReadRequest(1, first, count);
  }

  // Feeds `bytes` arriving at `at`; the shapes of the replies they complete.
  std::vector<ReplyShape> feed(const std::vector<std::uint8_t>& bytes, SimClock::time_point at) {
    std::vector<ReplyShape> shapes;
    for (const std::uint8_t byte : bytes) {
      if (auto shape = exchange.take(byte, at)) {
        shapes.push_back(std::move(*shape));
      }
    }
    return shapes;
  }

  // A default time_point; only the differences between it and later arrival times matter.
  static inline const SimClock::time_point kStart{};
  DriveExchange exchange;
};

TEST_F(DriveExchangeTest, AnswersACompleteRequestAndCountsIt) {
  const std::vector<std::uint8_t> request = read(kStatusBlock, 2);
  const auto shapes = feed(request, kStart);
  ASSERT_EQ(shapes.size(), 1U);
  EXPECT_TRUE(shapes[0].send);
  ASSERT_EQ(shapes[0].chunks.size(), 1U);
  // The test counts three header bytes, four data bytes for each of the two registers asked for,
  // and two check bytes: 3 + 8 + 2 = 13.
  EXPECT_EQ(shapes[0].chunks[0].size(), 3U + 2U * 4U + 2U);
  EXPECT_EQ(exchange.framesReceived(std::uint8_t{3}), 1U);
  EXPECT_EQ(exchange.transactions(), 1U);
  // requests() keeps each complete request frame exactly as it was received.
  EXPECT_EQ(exchange.requests(), std::vector<std::vector<std::uint8_t>>{request});
}

TEST_F(DriveExchangeTest, APartialRequestIsDroppedAfterAQuietGapOnly) {
  const std::vector<std::uint8_t> request = read(kStatusBlock, 1);
  const std::vector<std::uint8_t> head(request.begin(), request.begin() + 4);
  const std::vector<std::uint8_t> tail(request.begin() + 4, request.end());

  // The rest after a short pause completes the request.
  EXPECT_TRUE(feed(head, kStart).empty());
  EXPECT_TRUE(exchange.holdsPartialFrame());
  // A 50 ms pause is short enough for the held head to be kept, so the tail completes the request.
  EXPECT_EQ(feed(tail, kStart + milliseconds(50)).size(), 1U);

  // After a long pause the head is noise: the tail alone is no request, and a whole
  // request after it is answered once the cutter has found its start again.
  EXPECT_TRUE(feed(head, kStart + milliseconds(100)).empty());
  const auto late = kStart + milliseconds(100) + kPartialFrameTimeout + milliseconds(1);
  EXPECT_TRUE(feed(tail, late).empty());
  // Clears whatever the tail left held, so the next whole request is read from its own first byte
  // and counted as the second transaction.
  exchange.dropPartialFrame();
  EXPECT_FALSE(exchange.holdsPartialFrame());
  EXPECT_EQ(feed(request, late).size(), 1U);
  EXPECT_EQ(exchange.transactions(), 2U);
}

TEST_F(DriveExchangeTest, TheDriveClockFollowsTheArrivalTimes) {
  // Jog forward, then read the motor speed a second later: it has come up to speed.
  const models::JogPageProfile& jog = exchange.drive().profile().testOperation.jog;
  // Commands go straight to the drive rather than through request bytes; the drive's clock moves
  // only with the arrival times of bytes.
  exchange.drive().command(jog.jogOn.function, jog.jogOn.registerAddress, jog.jogOn.value);
  exchange.drive().command(jog.forwardRun.function, jog.forwardRun.registerAddress,
                           jog.forwardRun.value);
  ASSERT_EQ(feed(read(kStatusBlock, 1), kStart).size(), 1U);
  // The read at kStart finds the motor still at rest; the read one second later finds it above 50.
  EXPECT_EQ(exchange.drive().motorSpeed(), 0.0);
  ASSERT_EQ(feed(read(kStatusBlock, 1), kStart + milliseconds(1000)).size(), 1U);
  EXPECT_GT(exchange.drive().motorSpeed(), 50.0);
}

TEST_F(DriveExchangeTest, AFaultRuleShapesTheReplyAndAnAlarmRuleRaisesTheAlarm) {
  // As this test expects, the n=1 rule silences the first request and the n=2 rule raises alarm 7
  // on the second, while that reply is still sent.
  exchange.faults().add(*parseFaultRule("no-reply:n=1").rule);
  exchange.faults().add(*parseFaultRule("alarm:n=2,code=7").rule);
  const auto silent = feed(read(kStatusBlock, 1), kStart);
  ASSERT_EQ(silent.size(), 1U);
  // A silenced request still yields a shape with send false, so the caller knows the request was
  // completed.
  EXPECT_FALSE(silent[0].send);
  const auto answered = feed(read(kStatusBlock, 1), kStart);
  ASSERT_EQ(answered.size(), 1U);
  EXPECT_TRUE(answered[0].send);
  EXPECT_EQ(exchange.drive().presentAlarm(), 7);
}

// --- Drives sharing one line ---

TEST(LineDrives, StationListsAndTheirErrors) {
  // A case with no stations is one the parser must refuse with an error text; an accepted one must
  // come with no error.
  struct Case {
    const char* text;
    std::vector<std::uint8_t> stations;  // empty: refused
  };
  for (const Case& one : {
           // Accepted: ranges, lists and both mixed, in any order, up to 247. Refused: empty text,
           // 0, 248, a descending range, a repeated station (also one inside an earlier range),
           // empty items and malformed ranges.
           Case{"1-8", {1, 2, 3, 4, 5, 6, 7, 8}},
           Case{"1,3,5", {1, 3, 5}},
           Case{"1-4,7", {1, 2, 3, 4, 7}},
           Case{"9,2-3", {9, 2, 3}},
           Case{"247", {247}},
           Case{"", {}},
           Case{"0", {}},
           Case{"248", {}},
           Case{"3-1", {}},
           Case{"1,1", {}},
           Case{"1-3,2", {}},
           Case{"1,,2", {}},
           Case{"1-", {}},
           Case{"a-3", {}},
           Case{"1-3-5", {}},
       }) {
    const ParsedStations parsed = parseStationList(one.text);
    EXPECT_EQ(parsed.stations, one.stations) << one.text;
    EXPECT_EQ(parsed.error.empty(), !one.stations.empty()) << one.text << ": " << parsed.error;
  }
}

TEST(LineDrives, DriveArgumentsAndWhatCannotShareALine) {
  // A drive argument is a model name and a station joined by a colon; a missing or zero station,
  // an unknown model or a missing model is refused with an error.
  const ParsedLineDrive mixed = parseLineDrive("KV-200S:12");
  ASSERT_TRUE(mixed.drive.has_value()) << mixed.error;
  EXPECT_EQ(*mixed.drive, (LineDrive{models::Model::Kv200S, 12}));
  for (const char* refused : {"KV-200S", "KV-999:1", "KV-300:0", "KV-300:", ":3"}) {
    const ParsedLineDrive parsed = parseLineDrive(refused);
    EXPECT_FALSE(parsed.drive.has_value()) << refused;
    EXPECT_FALSE(parsed.error.empty()) << refused;
  }

  using models::Model;
  // lineMisfit returns an empty text when the drives fit. Refused, as expected below: an empty
  // set, KV-100 together with others, two drives on one station, and more drives than
  // kMostDrivesOnALine.
  EXPECT_EQ(lineMisfit({{Model::Kv100, 1}}), "") << "KV-100 alone is a line of its own";
  EXPECT_EQ(lineMisfit({{Model::Kv300, 1}, {Model::Kv200S, 2}, {Model::Kv200, 5}}), "");
  EXPECT_NE(lineMisfit({}), "");
  EXPECT_NE(lineMisfit({{Model::Kv300, 1}, {Model::Kv100, 2}}).find("KV-100"), std::string::npos);
  EXPECT_NE(lineMisfit({{Model::Kv300, 3}, {Model::Kv200, 3}}).find("station 3"),
            std::string::npos);
  std::vector<LineDrive> crowded;
  // Stations 1 up to kMostDrivesOnALine fill the line exactly; adding station 200 makes one drive
  // too many.
  for (std::uint8_t station = 1; station <= kMostDrivesOnALine; ++station) {
    crowded.push_back({Model::Kv300, station});
  }
  EXPECT_EQ(lineMisfit(crowded), "");
  crowded.push_back({Model::Kv300, 200});
  EXPECT_NE(lineMisfit(crowded), "");
}

// A reply that sends `bytes` as one chunk after `delayMs`.
ReplyShape sentShape(std::vector<std::uint8_t> bytes, int delayMs = 0) {
  ReplyShape shape;
  shape.chunks.push_back(std::move(bytes));
  shape.delayMs = delayMs;
  return shape;
}

// A drive that stays silent for this request.
ReplyShape silentShape() {
  ReplyShape shape;
  shape.send = false;
  return shape;
}

TEST(LineCollision, AnswersAtOnceNameNoStation) {
  // Every pair of one-byte station answers, among them two that OR into a third station.
  for (const auto& answers : std::vector<std::vector<std::vector<std::uint8_t>>>{
           {{1}, {2}}, {{1}, {1}}, {{31}, {16}}, {{0x01}, {0x02}, {0x04}}}) {
    const std::vector<std::uint8_t> line = collidedBytes(answers);
    ASSERT_EQ(line.size(), 1U);
    EXPECT_FALSE(link::stationFromNumber(line[0]).has_value()) << int{line[0]};
  }
  // Frames overlap into the length of the longest, the rest ORed.
  const std::vector<std::uint8_t> frames = collidedBytes({{1, 3, 0x10}, {2, 3, 0x01, 0x40}});
  // The first byte comes out as 0xFB rather than 1|2; the rest are ORed position by position
  // (0x10|0x01 = 0x11), and the longer frame's last byte 0x40 passes through unchanged.
  EXPECT_EQ(frames, (std::vector<std::uint8_t>{0xFB, 3, 0x11, 0x40}));
}

TEST(LineCollision, TheLineCarriesOneAnswerAsItIsAndSeveralCollided) {
  // Only one drive sends, so its chunks and its 40 ms delay go on the line unchanged.
  const ReplyShape one = lineReply({silentShape(), sentShape({1, 3, 0}, 40)}, ReplyFraming::Serial);
  ASSERT_TRUE(one.send);
  EXPECT_EQ(one.chunks, (std::vector<std::vector<std::uint8_t>>{{1, 3, 0}}));
  EXPECT_EQ(one.delayMs, 40);

  // Every drive silent: the line sends nothing.
  EXPECT_FALSE(lineReply({silentShape(), silentShape()}, ReplyFraming::Serial).send);

  const ReplyShape two = lineReply({sentShape({1}, 30), sentShape({2}, 10)}, ReplyFraming::Serial);
  ASSERT_TRUE(two.send);
  EXPECT_EQ(two.chunks, (std::vector<std::vector<std::uint8_t>>{collidedBytes({{1}, {2}})}));
  // Of 30 ms and 10 ms, the line takes the earlier one.
  EXPECT_EQ(two.delayMs, 10) << "the line is garbled from the first drive's answer on";

  // Under MBAP framing two answers give no reply at all instead of collided bytes.
  EXPECT_FALSE(lineReply({sentShape({1}), sentShape({2})}, ReplyFraming::Mbap).send)
      << "a gateway makes nothing of a collision";
}

// Checks an RTU frame's trailing CRC: computed over every byte but the last two and stored low
// byte first. Frames shorter than three bytes fail.
bool rtuCheckGood(const std::vector<std::uint8_t>& frame) {
  if (frame.size() < 3) {
    return false;
  }
  const std::uint16_t crc = link::crc16(frame.data(), frame.size() - 2);
  return frame[frame.size() - 2] == (crc & 0xFFU) && frame[frame.size() - 1] == (crc >> 8U);
}

// A line of drives with a fixed start time; `feedLine` gives it bytes and joins what the
// line carries back.
class DriveLineTest : public ::testing::Test {
 protected:
  // Every byte arrives at this same moment, so no pause ever makes a drive drop a partial frame.
  static inline const SimClock::time_point kLineStart{};

  static std::vector<LineDrive> kv300At(std::initializer_list<std::uint8_t> stations) {
    std::vector<LineDrive> drives;
    for (const std::uint8_t station : stations) {
      drives.push_back({models::Model::Kv300, station});
    }
    return drives;
  }

  // Each rule text must parse, since the parsed rule is dereferenced without a check.
  static SimulatorOptions withFaults(const std::vector<std::string>& rules) {
    SimulatorOptions options;
    for (const std::string& rule : rules) {
      options.faults.push_back(*parseFaultRule(rule).rule);
    }
    return options;
  }

  // What the line sends back for `bytes`: nullopt when no drive completed a request,
  // else the reply's bytes (empty when the line stays silent).
  static std::optional<std::vector<std::uint8_t>> feedLine(DriveLine& line,
                                                           const std::vector<std::uint8_t>& bytes) {
    // Stays nullopt until some byte completes a request. A silent reply leaves an empty vector,
    // and the chunks of a sent reply are joined in order.
    std::optional<std::vector<std::uint8_t>> sent;
    for (const std::uint8_t byte : bytes) {
      if (const auto shape = line.take(byte, kLineStart)) {
        sent.emplace();
        // When the shape is not sent, the loop runs over an empty chunk list, so nothing is added.
        for (const auto& chunk : shape->send ? shape->chunks : decltype(shape->chunks){}) {
          sent->insert(sent->end(), chunk.begin(), chunk.end());
        }
      }
    }
    return sent;
  }
};

TEST_F(DriveLineTest, EachDriveAnswersItsOwnStationAndNoneABroadcast) {
  DriveLine line(SimulatorOptions{}, kv300At({1, 2, 3}), kLineStart);
  for (const std::uint8_t station : {1, 2, 3}) {
    const auto reply = feedLine(line, link::buildReadRequest(station, kStatusBlock, 1));
    ASSERT_TRUE(reply.has_value()) << int{station};
    // One register: 3 header bytes, 4 data bytes and 2 check bytes, the same count as in the
    // single-exchange test.
    ASSERT_EQ(reply->size(), 9U) << int{station};
    EXPECT_EQ(reply->front(), station);
    EXPECT_TRUE(rtuCheckGood(*reply)) << int{station};
  }
  // Station 0 and the absent station 4: every drive completes the frame, so a reply exists, but
  // none answers, so it is empty.
  for (const std::uint8_t nobody : {0, 4}) {
    const auto reply = feedLine(line, link::buildReadRequest(nobody, kStatusBlock, 1));
    ASSERT_TRUE(reply.has_value()) << "every drive took the frame";
    EXPECT_TRUE(reply->empty()) << int{nobody};
  }
  // Every drive heard all five frames and answered its own one.
  for (std::size_t i = 0; i < line.size(); ++i) {
    EXPECT_EQ(line.exchangeAt(i).framesReceived(std::uint8_t{3}), 5U) << i;
    EXPECT_EQ(line.exchangeAt(i).transactions(), 1U) << i;
  }
  // indexOf gives a drive's position in the list passed to the constructor, not its station
  // number.
  EXPECT_EQ(line.indexOf(3), std::optional<std::size_t>(2));
  EXPECT_FALSE(line.indexOf(4).has_value());
}

TEST_F(DriveLineTest, TheStationQueryIsAnsweredByOneDriveAndCollidesWithMore) {
  using models::Model;
  struct Case {
    std::vector<LineDrive> drives;
    std::uint8_t query;
    std::optional<std::uint8_t> station;  // the one answer; none: collided
  };
  // A one-byte station query is answered by the single drive of the queried model with its station
  // number. Two drives of that model, as in the last two cases, collide into a byte that is no
  // station.
  for (const Case& one : {
           Case{{{Model::Kv300, 1}, {Model::Kv200S, 2}}, link::kStationQueryKv200S, 2},
           Case{{{Model::Kv200, 4}, {Model::Kv200S, 2}}, link::kStationQueryKv200, 4},
           Case{{{Model::Kv200, 4}, {Model::Kv200S, 2}}, link::kStationQueryKv200S, 2},
           Case{{{Model::Kv200S, 1}, {Model::Kv200S, 2}}, link::kStationQueryKv200S, {}},
           Case{{{Model::Kv200, 1}, {Model::Kv300, 2}, {Model::Kv200, 3}},
                link::kStationQueryKv200,
                {}},
       }) {
    DriveLine line(SimulatorOptions{}, one.drives, kLineStart);
    const auto reply = feedLine(line, {one.query});
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->size(), 1U);
    if (one.station) {
      EXPECT_EQ(reply->front(), *one.station);
    } else {
      EXPECT_FALSE(link::stationFromNumber(reply->front()).has_value()) << int{reply->front()};
    }
  }
}

TEST_F(DriveLineTest, AFaultRuleForAStationHitsThatDriveAlone) {
  // The station-scoped rules apply only to their own drive: station 2 stays silent on every
  // request, and station 3 raises alarm 5; over two rounds the other drives answer normally and
  // keep alarm 0.
  DriveLine line(withFaults({"no-reply:every=1,station=2", "alarm:n=1,code=5,station=3"}),
                 kv300At({1, 2, 3}), kLineStart);
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(feedLine(line, link::buildReadRequest(1, kStatusBlock, 1))->size(), 9U);
    EXPECT_TRUE(feedLine(line, link::buildReadRequest(2, kStatusBlock, 1))->empty());
    EXPECT_EQ(feedLine(line, link::buildReadRequest(3, kStatusBlock, 1))->size(), 9U);
  }
  EXPECT_EQ(line.exchangeAt(0).drive().presentAlarm(), 0);
  EXPECT_EQ(line.exchangeAt(1).drive().presentAlarm(), 0);
  EXPECT_EQ(line.exchangeAt(2).drive().presentAlarm(), 5);
}

TEST_F(DriveLineTest, ALineOfOneDriveSendsWhatItsExchangeSends) {
  // The same random faults (split, garbage, no reply, delay) go into a lone exchange and into the
  // two-argument DriveLine; the line must give the same shapes, byte for byte, as the lone
  // exchange.
  const SimulatorOptions options =
      withFaults({"split:p=0.4,chunks=3", "garbage:p=0.3", "no-reply:p=0.2", "delay:every=4"});
  DriveExchange alone(options, kLineStart);
  DriveLine line(options, kLineStart);
  for (int i = 0; i < 40; ++i) {
    for (const std::uint8_t byte : link::buildReadRequest(1, kStatusBlock, 2)) {
      const auto expected = alone.take(byte, kLineStart);
      const auto carried = line.take(byte, kLineStart);
      ASSERT_EQ(carried.has_value(), expected.has_value()) << i;
      if (expected) {
        EXPECT_EQ(carried->send, expected->send) << i;
        EXPECT_EQ(carried->chunks, expected->chunks) << i;
        EXPECT_EQ(carried->delayMs, expected->delayMs) << i;
        EXPECT_EQ(carried->gapMs, expected->gapMs) << i;
      }
    }
  }
}

TEST_F(DriveLineTest, AGatewayGoesOnlyWithTheLastDrivesCable) {
  // Builds the gateway form of a read: the PDU is the RTU request without its station byte and its
  // two check bytes, and the length counts the PDU plus the unit byte.
  const auto gatewayRead = [](std::uint8_t unit) {
    MbapFrame frame;
    frame.header.unit = unit;
    const std::vector<std::uint8_t> rtu = link::buildReadRequest(unit, kStatusBlock, 1);
    frame.pdu.assign(rtu.begin() + 1, rtu.end() - 2);
    frame.header.length = static_cast<std::uint16_t>(frame.pdu.size() + 1);
    return frame;
  };
  // The cable is pulled for station 1 only. Its request goes unanswered, but cablePulled stays
  // false because station 2 is still connected and answers.
  DriveLine aimed(withFaults({"cable-pulled:after=0,station=1"}), kv300At({1, 2}), kLineStart);
  const ReplyShape pulledOne = aimed.takeGatewayRequest(gatewayRead(1), kLineStart);
  EXPECT_FALSE(pulledOne.send);
  EXPECT_FALSE(pulledOne.cablePulled) << "station 2 is still on the line";
  EXPECT_TRUE(aimed.takeGatewayRequest(gatewayRead(2), kLineStart).send);

  // With no station named, the first request, to unit 1, reports no pulled cable, and the second,
  // to unit 2, does.
  DriveLine every(withFaults({"cable-pulled:after=0"}), kv300At({1, 2}), kLineStart);
  EXPECT_FALSE(every.takeGatewayRequest(gatewayRead(1), kLineStart).cablePulled);
  EXPECT_TRUE(every.takeGatewayRequest(gatewayRead(2), kLineStart).cablePulled);
}

}  // namespace
}  // namespace tarvo::sim
