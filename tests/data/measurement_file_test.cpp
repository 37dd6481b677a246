/*
 * Tests ReadMeasurementFile, which reads a CP949 text file of survey observations into the head
 * and data lists and returns 1 on success or -1 on failure. Header lines with keys such as ;TH
 * build heads that observations point to by index, and observations are built from name,
 * coordinate, ;LLH and quality lines. A read failure empties both lists and warns with the failing
 * line number, while a file that cannot be opened leaves the lists as they were. The point list
 * keeps its contents in every case tested.
 */
#include "data/measurement_file.h"

#include "measurement_test_support.h"
#include "platform/text/date_time.h"
#include "platform/ui/recording_message_port.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace data;
using data_test::Cp949;

namespace {

// One line per head key; the origin value is Korean, so the reader stores it as CP949 bytes.
const std::string kHeader =
    ";타원체: GRS80\n;투영: TM\n;원점: 중부원점\n;접속ID:VRS01\n;TH 10\n";

// A complete observation block.
const std::string kObservation = "P1-1\n1 2 3\n;LLH 1 2 3 4 5 6 7 8 1\n;HDOP 1 2 3 4 2024-01-01 1:00 1.5\n";

// Gives the date-time numbers for expected start and end times, down to milliseconds.
double At(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return *text::EncodeDateTime({y, mo, d, h, mi, s, ms});
}

class MeasurementFileTest : public ::testing::Test {
 protected:
  // Tests write UTF-8 literals; Cp949 converts them to the bytes a real file holds before they go
  // to a temporary file whose path the reader gets.
  int Read(const std::string& utf8) { return ReadBytes(Cp949(utf8)); }
  int ReadBytes(const QByteArray& bytes) { return ReadMeasurementFile(files_.Write(bytes), lists_, messages_); }

  // Lists as a previous open would have left them, to see what a read keeps or empties.
  void FillLists() {
    // HeadCount and DataCount match the filled lists, so a test can see both the vectors and the
    // counts reset.
    lists_.HeadList.assign(2, TGPSHead{});
    lists_.DataList.assign(3, TGPSData{});
    lists_.PointList.assign(1, TSSData{});
    lists_.HeadCount = 2;
    lists_.DataCount = 3;
  }

  data_test::TempFiles files_;
  RecordLists lists_;
  ui::RecordingMessagePort messages_;
};

// Fields past the expected count are ignored: "extra" on the ;LLH line and "more" on the quality
// line. Epochs is 5, so quality field 7 ("5") is skipped, fields 8 and 9 give the end time
// 09:00:04.5, and field 10 gives the antenna height 1.8. Latitude and longitude are kept as
// written, not converted.
TEST_F(MeasurementFileTest, ReadsEveryValueOfAnObservation) {
  ASSERT_EQ(Read(kHeader +
                 "P1-1\n"
                 "452134.1234 198765.4321 45.6789 7.5\n"
                 ";LLH 3730.51234 12701.23456 68.1204 -0.25 0.003 0.004 0.0123 4 5 extra\n"
                 ";HDOP 0.8 1.1 1.45 12 2024-05-14 09:00:00 5 2024-05-14 09:00:04.5 1.8 more\n"),
            1);
  EXPECT_TRUE(messages_.messages.empty());
  ASSERT_EQ(lists_.DataList.size(), 1u);
  EXPECT_EQ(lists_.DataCount, 1);
  EXPECT_EQ(lists_.HeadCount, 1);
  EXPECT_TRUE(lists_.PointList.empty());

  const TGPSData& d = lists_.DataList[0];
  EXPECT_EQ(d.HeadIndex, 0);
  EXPECT_EQ(TextOf(d.Name), "P1-1");
  EXPECT_EQ(d.Session, -1);
  EXPECT_DOUBLE_EQ(d.X, 452134.1234);
  EXPECT_DOUBLE_EQ(d.Y, 198765.4321);
  EXPECT_DOUBLE_EQ(d.H, 45.6789);
  EXPECT_DOUBLE_EQ(d.CoordValue4, 7.5);
  EXPECT_DOUBLE_EQ(d.Latitude, 3730.51234);
  EXPECT_DOUBLE_EQ(d.Longitude, 12701.23456);
  EXPECT_DOUBLE_EQ(d.EllipsoidHeight, 68.1204);
  EXPECT_DOUBLE_EQ(d.LlhValue4, -0.25);
  EXPECT_DOUBLE_EQ(d.HorzSigma1, 0.003);
  EXPECT_DOUBLE_EQ(d.HorzSigma2, 0.004);
  EXPECT_DOUBLE_EQ(d.VertSigma, 0.0123);
  EXPECT_EQ(d.LlhValue8, 4);
  EXPECT_EQ(d.Epochs, 5);
  EXPECT_DOUBLE_EQ(d.Hdop, 0.8);
  EXPECT_DOUBLE_EQ(d.HdopValue2, 1.1);
  EXPECT_DOUBLE_EQ(d.Pdop, 1.45);
  EXPECT_EQ(d.Satellites, 12);
  EXPECT_DOUBLE_EQ(d.StartTime, At(2024, 5, 14, 9, 0, 0));
  EXPECT_DOUBLE_EQ(d.EndTime, At(2024, 5, 14, 9, 0, 4, 500));
  EXPECT_DOUBLE_EQ(d.AntennaHeight, 1.8);
  EXPECT_EQ(d.Note, "");

  // The header lines build the one head, and Connected is 1 because a ;접속ID: line was read.
  const TGPSHead& h = lists_.HeadList[0];
  EXPECT_EQ(h.Connected, 1);
  EXPECT_DOUBLE_EQ(h.TH, 10);
  EXPECT_EQ(TextOf(h.Ellipsoid), "GRS80");
  EXPECT_EQ(TextOf(h.Projection), "TM");
  EXPECT_EQ(TextOf(h.Origin), Cp949("중부원점").toStdString());
  EXPECT_EQ(TextOf(h.ConnectionId), "VRS01");
}

// No case has an ;LLH line followed by a quality line, so none stores an observation; the read
// still succeeds and empties the head and data lists.
TEST_F(MeasurementFileTest, FilesWithoutObservationsReadAsEmpty) {
  const std::string cases[] = {"", kHeader, "\n\r\n   \n", "P1-1\n1 2 3\n", ";HDOP 1 2 3 4 2024-01-01 1:00 1\n"};
  for (const auto& content : cases) {
    FillLists();
    EXPECT_EQ(Read(content), 1) << content;
    EXPECT_TRUE(lists_.HeadList.empty()) << content;
    EXPECT_TRUE(lists_.DataList.empty()) << content;
    EXPECT_EQ(lists_.HeadCount, 0);
    EXPECT_EQ(lists_.DataCount, 0);
    EXPECT_EQ(lists_.PointList.size(), 1u) << "the points are not the reader's";
  }
  EXPECT_TRUE(messages_.messages.empty());
}

// What a case expects of one stored observation.
struct Obs {
  std::string name;
  double x, coordValue4;
  int epochs;
  double pdop, antenna, start, end;
};

// An observation is stored when a quality line follows its ;LLH line, or with quality values 0
// when a name or another ;LLH line comes first. A name line names every later observation until
// the next name line, and a coordinate line alone changes only the coordinates.
TEST_F(MeasurementFileTest, LineOrderDecidesWhatAnObservationHolds) {
  const std::string llh1 = ";LLH 3730 12700 50 0 0.01 0.01 0.01 4 1\n";
  const std::string hdop1 = ";HDOP 0.8 1.1 1.5 12 2024-05-14 09:00:00 1.7\n";
  const double t9 = At(2024, 5, 14, 9, 0, 0);
  struct Case {
    const char* what;
    std::string content;
    std::vector<Obs> expected;
  };
  // In the last case the line is read from byte 6, the length of ";HDOP ". So "xx;HDOP 1 1.5 12 …"
  // yields the fields "P", "1", "1.5", "12", …, and the third field, 1.5, becomes Pdop.
  const Case cases[] = {
      {"an ;LLH line as the last line gives nothing", "P1-1\n1 2 3\n" + llh1, {}},
      {"also when the last line has no line end", "P1-1\n1 2 3\n" + llh1.substr(0, llh1.size() - 1), {}},
      {"an unterminated quality line is read like any other",
       "P1-1\n1 2 3\n" + llh1 + hdop1.substr(0, hdop1.size() - 1),
       {{"P1-1", 1, 0, 1, 1.5, 1.7, t9, 0}}},
      {"an ;LLH line after an ;LLH line: the first keeps its quality values at 0",
       "P1-1\n1 2 3\n" + llh1 + llh1 + hdop1,
       {{"P1-1", 1, 0, 1, 0, 0, 0, 0}, {"P1-1", 1, 0, 1, 1.5, 1.7, t9, 0}}},
      {"a name line after an ;LLH line names only the next observation",
       "P1-1\n1 2 3\n" + llh1 + "P2-1\n4 5 6\n" + llh1 + hdop1,
       {{"P1-1", 1, 0, 1, 0, 0, 0, 0}, {"P2-1", 4, 0, 1, 1.5, 1.7, t9, 0}}},
      {"before any name or coordinate line", llh1 + hdop1, {{"", 0, 0, 1, 1.5, 1.7, t9, 0}}},
      {"three coordinates give a fourth value of 0", "P1-1\n1 2 3 4\n" + llh1 + hdop1 + "7 8 9\n" + llh1 + hdop1,
       {{"P1-1", 1, 4, 1, 1.5, 1.7, t9, 0}, {"P1-1", 7, 0, 1, 1.5, 1.7, t9, 0}}},
      {"fields after the fourth coordinate are ignored", "P1-1\n1 2 3 4 5 6\n" + llh1 + hdop1,
       {{"P1-1", 1, 4, 1, 1.5, 1.7, t9, 0}}},
      {"the second field of a name line is ignored", "P12-1 extra\n1 2 3\n" + llh1 + hdop1,
       {{"P12-1", 1, 0, 1, 1.5, 1.7, t9, 0}}},
      {"an ;LLH that does not open its line makes a name or coordinate line",
       "P5 ;LLH\nx ;LLH 7 8\n" + llh1 + hdop1, {{"P5", 0, 8, 1, 1.5, 1.7, t9, 0}}},
      {"a tab belongs to its field", "P\t1-1\n1 2 3\n" + llh1 + hdop1, {{"P\t1-1", 1, 0, 1, 1.5, 1.7, t9, 0}}},
      {"CR LF line ends", "P1-1\r\n1 2 3\r\n;LLH 3730 12700 50 0 0.01 0.01 0.01 4 1\r\n"
                          ";HDOP 0.8 1.1 1.5 12 2024-05-14 09:00:00 1.7\r\n",
       {{"P1-1", 1, 0, 1, 1.5, 1.7, t9, 0}}},
      {"a stray quality line is ignored", "P1-1\n1 2 3\n" + hdop1 + llh1 + hdop1,
       {{"P1-1", 1, 0, 1, 1.5, 1.7, t9, 0}}},
      {"one epoch: field 7 is the antenna height, no end time",
       "P1-1\n1 2 3\n;LLH 1 2 3 4 5 6 7 8 1\n;HDOP 1 2 2.5 9 2024/05/14 10:30 1.65 ignored\n",
       {{"P1-1", 1, 0, 1, 2.5, 1.65, At(2024, 5, 14, 10, 30, 0), 0}}},
      {"five epochs: field 7 skipped, fields 8 and 9 the end, field 10 the antenna height",
       "P1-1\n1 2 3\n;LLH 1 2 3 4 5 6 7 8 5\n"
       ";HDOP 1 2 2.5 9 2024.05.14 10:30:00 junk 2024.05.14 10:30:05 1.65 ignored\n",
       {{"P1-1", 1, 0, 5, 2.5, 1.65, At(2024, 5, 14, 10, 30, 0), At(2024, 5, 14, 10, 30, 5)}}},
      {"no epochs reads like one epoch", "P1-1\n1 2 3\n;LLH 1 2 3 4 5 6 7 8 x\n;HDOP 1 2 2.5 9 2024-05-14 10:30 1.65\n",
       {{"P1-1", 1, 0, 0, 2.5, 1.65, At(2024, 5, 14, 10, 30, 0), 0}}},
      {"the quality key may stand anywhere in the next line; its value starts at byte 6",
       "P1-1\n1 2 3\n" + llh1 + "xx;HDOP 1 1.5 12 2024-05-14 09:00:00 1.7\n",
       {{"P1-1", 1, 0, 1, 1.5, 1.7, t9, 0}}},
  };
  // The fixture's lists carry over between cases, so each case also checks that a read replaces
  // what the one before stored.
  for (const auto& c : cases) {
    ASSERT_EQ(Read(c.content), 1) << c.what;
    ASSERT_EQ(lists_.DataList.size(), c.expected.size()) << c.what;
    EXPECT_EQ(lists_.DataCount, static_cast<int>(c.expected.size())) << c.what;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      const TGPSData& d = lists_.DataList[i];
      const Obs& e = c.expected[i];
      EXPECT_EQ(TextOf(d.Name), e.name) << c.what << " #" << i;
      EXPECT_DOUBLE_EQ(d.X, e.x) << c.what << " #" << i;
      EXPECT_DOUBLE_EQ(d.CoordValue4, e.coordValue4) << c.what << " #" << i;
      EXPECT_EQ(d.Epochs, e.epochs) << c.what << " #" << i;
      EXPECT_DOUBLE_EQ(d.Pdop, e.pdop) << c.what << " #" << i;
      EXPECT_DOUBLE_EQ(d.AntennaHeight, e.antenna) << c.what << " #" << i;
      EXPECT_DOUBLE_EQ(d.StartTime, e.start) << c.what << " #" << i;
      EXPECT_DOUBLE_EQ(d.EndTime, e.end) << c.what << " #" << i;
    }
  }
  EXPECT_TRUE(messages_.messages.empty());
}

// Observations point to heads by index; a new head is appended only when its values differ from
// every stored one, with ASCII letter case ignored, and a repeated head reuses its earlier index.
TEST_F(MeasurementFileTest, HeaderLinesMakeHeads) {
  const std::string obs = kObservation;
  struct Case {
    const char* what;
    std::string content;
    std::vector<int> headIndexes;
    double th;  // of the last head
  };
  // In the "key anywhere" case the value starts at byte 4, the length of ";TH ", so "; comment ;TH
  // 5" reads "mment ;TH 5", giving TH 0 and a second head. In the last case ;TH is checked before
  // ;LLH and reads "1 2 3 …" from byte 4 as TH 1.
  const Case cases[] = {
      {"header lines that differ only in the case of ASCII letters share a head",
       ";타원체: GRS80\n;접속ID:vrs01\n" + obs + ";타원체: grs80\n;접속ID:VRS01\n" + obs, {0, 0}, 0},
      {"one other byte makes a second head", ";원점: 중부원점\n" + obs + ";원점: 서부원점\n" + obs + ";원점: 중부원점\n" + obs,
       {0, 1, 0}, 0},
      {"a blank behind the key belongs to the text", ";투영: TM\n" + obs + ";투영:  TM\n" + obs, {0, 1}, 0},
      {"TH is read as a whole number", ";TH 3.9\n" + obs + ";TH 3\n" + obs + ";TH 4\n" + obs, {0, 0, 1}, 4},
      {"a key anywhere in a ; line decides, its value at the key's length",
       ";TH 5\n" + obs + "; comment ;TH 5\n" + obs, {0, 1}, 0},
      {"the first key found in the order of keys wins", ";TH 7 ;LLH 1 2 3 4 5 6 7 8 1\n" + obs, {0}, 7},
      {"also when it stands behind another key: no observation, TH from byte 4",
       ";LLH 1 2 3 4 5 6 7 8 1 ;TH 9\n" + obs, {0}, 1},
      {"a ; line without a key is ignored", ";comment\n;\n" + obs, {0}, 0},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Read(c.content), 1) << c.what;
    ASSERT_EQ(lists_.DataList.size(), c.headIndexes.size()) << c.what;
    for (std::size_t i = 0; i < c.headIndexes.size(); ++i) {
      EXPECT_EQ(lists_.DataList[i].HeadIndex, c.headIndexes[i]) << c.what << " #" << i;
    }
    EXPECT_EQ(lists_.HeadCount, static_cast<int>(lists_.HeadList.size())) << c.what;
    EXPECT_DOUBLE_EQ(lists_.HeadList.back().TH, c.th) << c.what;
  }
}

// The first head has no connection line and reads -1; the empty ;접속ID: line then leaves the third
// observation's head equal to the first one.
TEST_F(MeasurementFileTest, ConnectedStaysOnceAConnectionLineWasRead) {
  const std::string obs = kObservation;
  ASSERT_EQ(Read(";TH 1\n" + obs + ";접속ID:A\n" + obs + ";접속ID:\n;TH 1\n" + obs), 1);
  ASSERT_EQ(lists_.HeadList.size(), 2u);
  EXPECT_EQ(lists_.HeadList[0].Connected, -1);
  EXPECT_EQ(lists_.HeadList[1].Connected, 1);
  // The third observation's head equals the first in every compared value; the stored head keeps the
  // Connected value of the head appended first.
  EXPECT_EQ(lists_.DataList[2].HeadIndex, 0);
  EXPECT_EQ(lists_.HeadList[0].Connected, -1);
}

// Head texts are cut to at most 29 CP949 bytes without splitting a two-byte syllable. "AB" plus 14
// syllables is 30 bytes, and cutting to 29 would split the last syllable, so 28 bytes remain.
TEST_F(MeasurementFileTest, LongHeadTextsAreCutOnACharacterBoundary) {
  const std::string obs = kObservation;
  const std::string korean14 = "가나다라마바사아자차카타파하";  // 28 bytes
  struct Case {
    std::string value;
    std::string stored;
  };
  const Case cases[] = {
      {"A" + korean14, "A" + korean14},                       // 29 bytes: kept whole
      {"AB" + korean14, "AB" + korean14.substr(0, 13 * 3)},   // 30: the last syllable would be split
      {"ABC" + korean14, "ABC" + korean14.substr(0, 13 * 3)}, // 31: cut to 29
      {std::string(40, 'x'), std::string(29, 'x')},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Read(";원점: " + c.value + "\n" + obs), 1) << c.value;
    const std::string_view origin = TextOf(lists_.HeadList[0].Origin);
    EXPECT_EQ(origin, Cp949(c.stored).toStdString()) << c.value;
    EXPECT_LE(origin.size(), 29u);
  }
}

TEST_F(MeasurementFileTest, LineLengthLimit) {
  const std::string padded = "1 2 3" + std::string(506, ' ');  // 511 bytes
  ASSERT_EQ(padded.size(), 511u);
  EXPECT_EQ(Read(padded + "\n"), 1);
  EXPECT_EQ(Read(padded + "\r\n"), 1) << "the CR before the LF is not part of the line";
  EXPECT_EQ(Read(padded), 1);
  EXPECT_TRUE(messages_.messages.empty());

  EXPECT_EQ(Read("P1\n\n" + padded + " \n"), -1);
  EXPECT_EQ(messages_.Texts(), std::vector<QString>{QStringLiteral("계측 원시 파일 읽기 실패 [3]")});
}

// Every failure returns -1 with one warning naming the line, and empties the head and data lists
// that FillLists filled. Point names may take 32 bytes, whole numbers must fit in 32 bits, and
// reals must stay within the range of a double.
TEST_F(MeasurementFileTest, ReadFailuresNameTheirLineAndEmptyTheLists) {
  const std::string obs = "P1-1\n1 2 3\n";
  struct Case {
    const char* what;
    std::string content;
    int line;
  };
  const Case cases[] = {
      {"a line of 512 bytes", obs + std::string(512, 'x') + "\nP2\n", 3},
      {"an unterminated last line of 512 bytes", obs + std::string(512, 'x'), 3},
      {"an ;LLH line of eight fields", obs + ";LLH 1 2 3 4 5 6 7 8\n", 3},
      {"one epoch: a quality line of six fields", obs + ";LLH 1 2 3 4 5 6 7 8 1\n;HDOP 1 2 3 4 2024-01-01 1:00\n", 4},
      {"five epochs: a quality line of nine fields",
       obs + ";LLH 1 2 3 4 5 6 7 8 5\n;HDOP 1 2 3 4 2024-01-01 1:00 x 2024-01-01 1:01\n", 4},
      {"a start date the conversion rejects", obs + ";LLH 1 2 3 4 5 6 7 8 1\n;HDOP 1 2 3 4 14.05.2024 1:00 1.5\n", 4},
      {"an end time the conversion rejects",
       obs + ";LLH 1 2 3 4 5 6 7 8 5\n;HDOP 1 2 3 4 2024-01-01 1:00 x 2024-01-01 25:00 1.5\n", 4},
      {"a quality line held back counts once",
       obs + ";LLH 1 2 3 4 5 6 7 8 1\n;LLH 1 2 3 4 5 6 7 8\n", 4},
      {"a point name of 33 bytes", "P1-1\n" + std::string(33, 'N') + " x\n1 2 3\n", 2},
      {"a Korean point name of 33 bytes", "P1-1\nA가나다라마바사아자차카타파하거너\n", 2},
      {"a whole number beyond 32 bits", obs + ";LLH 1 2 3 4 5 6 7 8 2147483648\n", 3},
      {"a satellite count beyond 32 bits",
       obs + ";LLH 1 2 3 4 5 6 7 8 1\n;HDOP 1 2 3 -2147483649 2024-01-01 1:00 1.5\n", 4},
      {"a TH beyond 32 bits", ";TH 99999999999\n", 1},
      {"a coordinate beyond the range of a real", "P1-1\n1 1e999 3\n", 2},
      {"a position beyond the range of a real", obs + ";LLH 1 2 3 4 5 -1e400 7 8 1\n", 3},
  };
  // Messages are cleared on each pass so each case's single warning can be checked on its own.
  for (const auto& c : cases) {
    messages_.messages.clear();
    FillLists();
    EXPECT_EQ(Read(c.content), -1) << c.what;
    ASSERT_EQ(messages_.messages.size(), 1u) << c.what;
    const auto& m = messages_.messages[0];
    EXPECT_EQ(m.kind, ui::RecordedMessage::Kind::Warning) << c.what;
    EXPECT_EQ(m.caption, QStringLiteral("주의"));
    EXPECT_EQ(m.text, QStringLiteral("계측 원시 파일 읽기 실패 [%1]").arg(c.line)) << c.what;
    EXPECT_TRUE(lists_.HeadList.empty()) << c.what;
    EXPECT_TRUE(lists_.DataList.empty()) << c.what;
    EXPECT_EQ(lists_.HeadCount, 0) << c.what;
    EXPECT_EQ(lists_.DataCount, 0) << c.what;
    EXPECT_EQ(lists_.PointList.size(), 1u) << c.what;
  }
}

// The name is 1 + 15 × 2 + 1 = 32 bytes in CP949 and is accepted, while the 33-byte names in the
// failure cases are rejected.
TEST_F(MeasurementFileTest, NamesOfThirtyTwoBytesAreKept) {
  const std::string name = "A가나다라마바사아자차카타파하거-";  // 1 + 15 * 2 + 1 bytes
  ASSERT_EQ(Cp949(name).size(), 32);
  ASSERT_EQ(Read(name + "\n1 2 3\n;LLH 1 2 3 4 5 6 7 8 1\n;HDOP 1 2 3 4 2024-01-01 1:00 1.5\n"), 1);
  ASSERT_EQ(lists_.DataList.size(), 1u);
  EXPECT_EQ(TextOf(lists_.DataList[0].Name), Cp949(name).toStdString());
}

// Unlike read failures, a path that cannot be opened, whether missing or empty, gives only the
// open warning and keeps the lists and counts as FillLists left them.
TEST_F(MeasurementFileTest, AFileThatCannotBeOpenedLeavesTheListsAsTheyWere) {
  const QString paths[] = {files_.Path(QStringLiteral("missing.ELT")), files_.Path(QString())};
  for (const auto& path : paths) {
    messages_.messages.clear();
    FillLists();
    EXPECT_EQ(ReadMeasurementFile(path, lists_, messages_), -1) << path.toStdString();
    EXPECT_EQ(messages_.messages,
              (std::vector<ui::RecordedMessage>{
                  {ui::RecordedMessage::Kind::Warning, QStringLiteral("주의"), QStringLiteral("계측 원시 파일 열기 실패")}}));
    EXPECT_EQ(lists_.HeadList.size(), 2u);
    EXPECT_EQ(lists_.DataList.size(), 3u);
    EXPECT_EQ(lists_.HeadCount, 2);
    EXPECT_EQ(lists_.DataCount, 3);
  }
}

}  // namespace
