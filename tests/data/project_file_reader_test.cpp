/*
 * Tests the project file reader, which turns CP949 text into a SurveyDocument. The text is a
 * header line, a "GPS_DATA" grid section (a row count followed by comma-separated lines), the
 * record sections "F01" to "F03" (dates followed by text lines) and a closing "END".
 * ReadProjectFile takes a path and ReadProjectData takes bytes. Both return 1 on success, 0 when
 * they refuse the file (one Application message) and -1 on a read error (one Plain "Error - n"
 * message). Most tests dump a LoadedDocument before the read and compare the dump afterwards,
 * which proves that a refused or failed read changes nothing.
 */
#include "data/project_file_reader.h"

#include "platform/ui/recording_message_port.h"
#include "project_test_support.h"
#include "qt_printers.h"
#include "survey_grid_builder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using data::SurveyDocument;
using data_test::DumpDocument;
using data_test::ProjectLines;
using Kind = ui::RecordedMessage::Kind;

namespace {

// The caption expected on every refusal message, spelled exactly as the reader spells it.
const QString kWarnning = QStringLiteral("WARNNING");

// A document with data in every part the reader may touch.
SurveyDocument LoadedDocument() {
  // Every part the reader may write holds a value that a good read would replace, so comparing
  // dumps shows whether anything was written.
  SurveyDocument doc;
  data_test::FillCleanPairs(doc.Grid1, 3);
  // Reading never changes which columns are hidden; the tests check column 14 after both good and
  // failed reads.
  doc.Grid1.HideColumns(14, 18);
  doc.CoverHeader.Loaded = 1;
  doc.CoverHeader.SurveyDate = 44000.5;
  doc.CoverHeader.Text[2] = QStringLiteral("old location");
  doc.ObservationHeader.Loaded = 1;
  // A good read resets PageIndex to 0, so nonzero values here make that reset visible.
  doc.ObservationHeader.PageIndex = 2;
  doc.ObservationHeader.Text[15] = QStringLiteral("old interval");
  doc.ResultHeader.Loaded = 1;
  doc.ResultHeader.PageIndex = 3;
  doc.ResultHeader.Text[20] = QStringLiteral("old rmse");
  return doc;
}

// firstLine is 1-based and the file is split at CRLF, so every line from firstLine to firstLine +
// count − 1 must exist in the fixture.
std::vector<std::string> TwoPointTexts(int firstLine, int count) {
  // Lines firstLine..firstLine+count-1 (1-based) of the committed two-point file, as UTF-8.
  const QString text = text::FromCp949(data_test::ReadBytes(data_test::ProjectFixture("two_points.ZR2")));
  const QStringList lines = text.split(QStringLiteral("\r\n"));
  std::vector<std::string> out;
  for (int i = firstLine - 1; i < firstLine - 1 + count; ++i) out.push_back(lines[i].toStdString());
  return out;
}

QByteArray Join(const std::vector<std::string>& lines) {
  QByteArray out;
  // Each line is converted back to CP949 and ended with CRLF, so the joined pieces form readable
  // project text in any order.
  for (const auto& l : lines) out += text::ToCp949(QString::fromStdString(l)) + "\r\n";
  return out;
}

// The header records' sections of the two-point file, from "F01" to "F03"'s last text.
QByteArray RecordSections() { return Join(TwoPointTexts(8, 52)); }

}  // namespace

TEST(ReadProjectFile, ReadsAFileUpToEnd) {
  SurveyDocument doc = LoadedDocument();
  ui::RecordingMessagePort messages;
  ASSERT_EQ(data::ReadProjectFile(doc, data_test::ProjectFixture("two_points.ZR2"), messages), 1);
  EXPECT_TRUE(messages.messages.empty());

  const grid::StringGrid& g = doc.Grid1;
  // Two points give 2 × 2 data rows plus the header row and the closing row.
  ASSERT_EQ(g.RowCount(), 6);
  EXPECT_EQ(g.Cell(1, 1), QStringLiteral("측점1"));
  EXPECT_EQ(g.Cell(15, 1), QStringLiteral("37°30'30.0000\""));
  EXPECT_EQ(g.Cell(18, 1), QString());  // "_"
  // The second row of a point carries neither the name nor column 4.
  EXPECT_EQ(g.Cell(1, 2), QString());
  EXPECT_EQ(g.Cell(4, 2), QString());
  EXPECT_EQ(g.Cell(18, 3), QStringLiteral("[수평정밀도 0.041 ]"));
  EXPECT_EQ(g.Cell(12, 4), QStringLiteral("2.050"));
  for (int c = 0; c < 19; ++c) EXPECT_EQ(g.Cell(c, 5), QString()) << "last row, column " << c;
  EXPECT_TRUE(g.IsColumnHidden(14));

  EXPECT_EQ(doc.CoverHeader.Loaded, 1);
  // Dates are stored as whole days plus a fraction of a day; here 0.979166… × 24 = 23.5 hours.
  EXPECT_EQ(doc.CoverHeader.SurveyDate, 43241.979166666664);
  EXPECT_EQ(doc.CoverHeader.InspectionDate, 43252.385416666664);
  EXPECT_EQ(doc.CoverHeader.Text[2], QStringLiteral("서울특별시 종로구 세종로 1-1"));
  EXPECT_EQ(doc.CoverHeader.Text[4], QStringLiteral("2018년      05월     21일"));
  // The PageIndex of 2 set by LoadedDocument is reset to 0.
  EXPECT_EQ(doc.ObservationHeader.PageIndex, 0);
  EXPECT_EQ(doc.ObservationHeader.Text[3], QStringLiteral("택지▣  농경지□  임야□"));
  EXPECT_EQ(doc.ObservationHeader.Text[9], QString());
  EXPECT_EQ(doc.ObservationHeader.Text[15], QStringLiteral("1"));
  EXPECT_EQ(doc.ResultHeader.PageIndex, 0);
  EXPECT_EQ(doc.ResultHeader.Text[4], QStringLiteral("중부원점"));
  EXPECT_EQ(doc.ResultHeader.Text[20], QStringLiteral("0.025"));
}

// The fixtures with result 0 are refused before any section is read. Those with -1 fail part way
// through, and the document must still match its earlier dump.
TEST(ReadProjectFile, RefusedAndFailedFilesLeaveTheDocumentAsItWas) {
  struct Case {
    const char* fixture;
    int result;
    Kind kind;
    QString text;
  };
  const Case cases[] = {
      {"missing.ZR2", 0, Kind::Application, "파일열기 실패."},
      {"not_project.ZR2", 0, Kind::Application, "Quindle DATA 파일형식이 아닙니다."},
      {"empty.ZR2", 0, Kind::Application, "Quindle DATA 파일형식이 아닙니다."},
      {"no_end.ZR2", 0, Kind::Application, "Quindle DATA 버젼틀립니다."},
      {"end_without_line_end.ZR2", 0, Kind::Application, "Quindle DATA 버젼틀립니다."},
      {"short_grid_line.ZR2", -1, Kind::Plain, "Error - 5"},
      {"negative_count.ZR2", -1, Kind::Plain, "Error - 3"},
      {"count_beyond_lines.ZR2", -1, Kind::Plain, "Error - 8"},  // "F01" taken as the fifth grid line
      {"date_after_9999.ZR2", -1, Kind::Plain, "Error - 10"},
      {"long_text_line.ZR2", -1, Kind::Plain, "Error - 42"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    SurveyDocument doc = LoadedDocument();
    const QString before = DumpDocument(doc);
    ui::RecordingMessagePort messages;
    EXPECT_EQ(data::ReadProjectFile(doc, data_test::ProjectFixture(c.fixture), messages), c.result);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, c.kind);
    EXPECT_EQ(messages.messages[0].text, c.text);
    // Only the Application kind carries the kWarnning caption, so the caption is checked only for
    // that kind.
    if (c.kind == Kind::Application) {
      EXPECT_EQ(messages.messages[0].caption, kWarnning);
    }
    EXPECT_EQ(DumpDocument(doc), before);
    EXPECT_TRUE(doc.Grid1.IsColumnHidden(14));
  }
}

TEST(ReadProjectFile, FailsOnContentThatDoesNotRead) {
  const QByteArray records = RecordSections();
  const QByteArray end = "END\r\n";
  struct Case {
    const char* what;
    QByteArray bytes;
    QString message;
  };
  const Case cases[] = {
      {"count beyond 32 bits", ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "99999999999"}) + records + end,
       "Error - 3"},
      {"line of 256 bytes", ProjectLines({"Tesk V2 DATA V1.1", std::string(256, 'x')}) + end, "Error - 2"},
      {"key line of 256 bytes without line end", ProjectLines({"Tesk V2 DATA V1.1"}) + QByteArray(256, 'x'),
       "Error - 2"},
      {"grid line without cells", ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "1", ",,,"}) + end, "Error - 4"},
      {"count beyond the last line",
       ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "3", "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s",
                     "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s"}),
       "Error - 6"},
      {"count far beyond the file", ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "2147483647"}), "Error - 4"},
      {"date beyond the real range", ProjectLines({"Tesk V2 DATA V1.1", "F02", "1e400"}) + end, "Error - 3"},
      {"date before the year 1", ProjectLines({"Tesk V2 DATA V1.1", "F03", "-693595"}) + end, "Error - 3"},
      {"date not finite", ProjectLines({"Tesk V2 DATA V1.1", "F01", "0", "1e308"}) + end, "Error - 4"},
  };
  // ReadProjectData takes the bytes directly, so each case is built in memory instead of from a
  // fixture.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyDocument doc = LoadedDocument();
    const QString before = DumpDocument(doc);
    ui::RecordingMessagePort messages;
    EXPECT_EQ(data::ReadProjectData(doc, c.bytes, messages), -1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, Kind::Plain);
    EXPECT_EQ(messages.messages[0].text, c.message);
    EXPECT_EQ(DumpDocument(doc), before);
  }
}

// The header matches regardless of case, as "tESK v2 data V1.1" shows in the next test, but the
// trailing blank here makes it fail. "END" counts only as a whole line without blanks that ends in
// LF or CRLF. A section that runs past the end of the file, or a file that never reaches "END",
// gets the version message instead.
TEST(ReadProjectFile, RefusesWhatIsNoProjectFile) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QString message;
  };
  const QByteArray end = "END\r\n";
  const Case cases[] = {
      {"header in lower case but for one byte", ProjectLines({"tesk v2 data v1.1 "}) + end,
       "Quindle DATA 파일형식이 아닙니다."},
      {"first line of 256 bytes", ProjectLines({std::string(256, 'T')}) + end, "Quindle DATA 파일형식이 아닙니다."},
      {"header alone without line end", "Tesk V2 DATA V1.1", "Quindle DATA 버젼틀립니다."},
      {"header alone", ProjectLines({"Tesk V2 DATA V1.1"}), "Quindle DATA 버젼틀립니다."},
      {"END behind a trailing blank", ProjectLines({"Tesk V2 DATA V1.1", "END "}), "Quindle DATA 버젼틀립니다."},
      {"text lines of a section past the end", ProjectLines({"Tesk V2 DATA V1.1", "F01", "43000"}),
       "Quindle DATA 버젼틀립니다."},
      {"END ended by CR alone", ProjectLines({"Tesk V2 DATA V1.1"}) + "END\r", "Quindle DATA 버젼틀립니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyDocument doc = LoadedDocument();
    const QString before = DumpDocument(doc);
    ui::RecordingMessagePort messages;
    EXPECT_EQ(data::ReadProjectData(doc, c.bytes, messages), 0);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, c.message);
    EXPECT_EQ(messages.messages[0].caption, kWarnning);
    EXPECT_EQ(DumpDocument(doc), before);
  }
}

TEST(ReadProjectFile, SectionsAreFoundInAnyOrderAndCase) {
  const std::vector<std::string> grid = TwoPointTexts(2, 6);    // "GPS_DATA" to the last grid line
  const std::vector<std::string> cover = TwoPointTexts(8, 11);  // "F01" and its lines
  const std::vector<std::string> observation = TwoPointTexts(19, 18);
  const std::vector<std::string> result = TwoPointTexts(37, 23);

  SurveyDocument written;
  ui::RecordingMessagePort messages;
  // The expected dump comes from reading the committed file into a fresh document, so every case
  // must produce exactly the same document.
  ASSERT_EQ(data::ReadProjectFile(written, data_test::ProjectFixture("two_points.ZR2"), messages), 1);
  const QString expected = DumpDocument(written);

  // Lowercases only the first line of a section, which is its key, and leaves the data untouched.
  auto lower = [](std::vector<std::string> lines) {
    for (char& ch : lines[0]) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lines;
  };
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  const QByteArray head = "Tesk V2 DATA V1.1\r\n";
  const Case cases[] = {
      {"reordered", head + Join(result) + Join(cover) + Join(grid) + Join(observation) + "END\r\n"},
      {"lower-case keys", "tESK v2 data V1.1\r\n" + Join(lower(grid)) + Join(lower(cover)) + Join(lower(observation)) +
                              Join(lower(result)) + "end\r\n"},
      {"lines between sections", head + "\r\nnotes\r\n" + Join(grid) + "GPS_DATA \r\n4\r\n" + Join(cover) + "\r\n" +
                                     Join(observation) + Join(result) + "F04\r\nEND\r\n"},
      {"a section twice, the later wins", head + Join(cover) + Join(grid) + "F01\r\n1\r\n2\r\n" +
                                              QByteArray("x\r\n").repeated(8) + Join(observation) + Join(result) +
                                              Join(cover) + "END\r\n"},
      {"LF line ends", QByteArray(head + Join(grid) + Join(cover) + Join(observation) + Join(result) + "END\r\n")
                           .replace("\r\n", "\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyDocument doc = LoadedDocument();
    // The fresh document behind the expected dump has no hidden columns, and reading keeps the
    // hiding, so all columns are shown again before comparing.
    doc.Grid1.UnHideColumnsAll();
    EXPECT_EQ(data::ReadProjectData(doc, c.bytes, messages), 1);
    EXPECT_EQ(DumpDocument(doc), expected);
  }
  EXPECT_TRUE(messages.messages.empty());
}

TEST(ReadProjectFile, GridLinesSplitAtRunsOfCommas) {
  struct Case {
    const char* line;
    const char* cells;  // the 19 cells read, joined by '|'
  };
  // Runs of commas count as one separator, and leading or trailing commas are dropped. Cells past
  // the 19th are ignored. A lone "_" reads as empty, while "__" and a blank stay as they are. A
  // full-width comma does not split cells.
  const Case cases[] = {
      {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s", "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s"},
      {"a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,t", "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s"},
      {",,a,,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s,,", "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s"},
      {"_,b,_,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r, ", "|b||d|e|f|g|h|i|j|k|l|m|n|o|p|q|r| "},
      {"a，b,__,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,s", "a，b|__|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SurveyDocument doc;
    ui::RecordingMessagePort messages;
    ASSERT_EQ(data::ReadProjectData(doc, ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "1", c.line, "END"}), messages),
              1);
    QStringList cells;
    for (int col = 0; col < 19; ++col) cells << doc.Grid1.Cell(col, 1);
    EXPECT_EQ(cells.join(u'|'), QString::fromUtf8(c.cells));
    // One grid line gives the header row, one data row and the closing row.
    EXPECT_EQ(doc.Grid1.RowCount(), 3);
  }
}

TEST(ReadProjectFile, CountsAndLineLengthsAtTheirLimits) {
  // 18 letters and 18 commas make 36 bytes, so adding 219 "s" gives a line of 255 bytes.
  const std::string cells = "a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p,q,r,";
  struct Case {
    const char* what;
    QByteArray bytes;
    int rowCount;
  };
  const Case cases[] = {
      {"no grid rows", ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "0", "END"}), 2},
      {"count with blanks and sign", ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "  +1x", cells + "s", "END"}), 3},
      {"count without digits", ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "many", "END"}), 2},
      {"grid line of 255 bytes",
       ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "1", cells + std::string(219, 's'), "END"}), 3},
      {"count of every line left", ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "2", cells + "s"}) + "END", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyDocument doc = LoadedDocument();
    ui::RecordingMessagePort messages;
    const int result = data::ReadProjectData(doc, c.bytes, messages);
    if (std::string_view(c.what) == "count of every line left") {
      // "END" is taken as the second grid line, which has too few cells.
      EXPECT_EQ(result, -1);
      EXPECT_EQ(messages.Texts(), std::vector<QString>{QStringLiteral("Error - 5")});
      continue;
    }
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(doc.Grid1.RowCount(), c.rowCount);
  }
  SurveyDocument doc;
  ui::RecordingMessagePort messages;
  EXPECT_EQ(
      data::ReadProjectData(
          doc, ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "1", cells + std::string(220, 's'), "END"}), messages),
      -1);
  EXPECT_EQ(messages.Texts(), std::vector<QString>{QStringLiteral("Error - 4")});
}

TEST(ReadProjectFile, RecordsWithoutTheirSectionKeepTheirContents) {
  SurveyDocument doc = LoadedDocument();
  const data::DiF01 cover = doc.CoverHeader;
  const data::DiF03 result = doc.ResultHeader;
  ui::RecordingMessagePort messages;
  // "F02" has a date and 16 text lines: "_", " ", "x" and 13 empty lines. Text[15] therefore goes
  // from "old interval" to empty, "_" reads as empty and " " is kept.
  const QByteArray bytes = ProjectLines({"Tesk V2 DATA V1.1", "F02", "43000.25", "_", " ", "x"}) +
                           QByteArray("\r\n").repeated(13) + "END\r\n";
  ASSERT_EQ(data::ReadProjectData(doc, bytes, messages), 1);
  // Sections that do not appear in the file leave their records, including Loaded and the dates,
  // exactly as they were.
  EXPECT_EQ(doc.CoverHeader, cover);
  EXPECT_EQ(doc.ResultHeader, result);
  EXPECT_EQ(doc.ObservationHeader.Loaded, 1);
  EXPECT_EQ(doc.ObservationHeader.PageIndex, 0);
  EXPECT_EQ(doc.ObservationHeader.ObservationDate, 43000.25);
  EXPECT_EQ(doc.ObservationHeader.Text[0], QString());
  EXPECT_EQ(doc.ObservationHeader.Text[1], QStringLiteral(" "));
  EXPECT_EQ(doc.ObservationHeader.Text[2], QStringLiteral("x"));
  EXPECT_EQ(doc.ObservationHeader.Text[15], QString());
  // Without a grid section the data rows are emptied and the row count stays.
  EXPECT_EQ(doc.Grid1.RowCount(), 8);
  for (int row = 1; row < 8; ++row) EXPECT_EQ(doc.Grid1.Cell(9, row), QString()) << row;
}

TEST(ReadProjectFile, AFileThatCannotBeReadIsRefused) {
  QTemporaryDir dir;
  SurveyDocument doc = LoadedDocument();
  const QString before = DumpDocument(doc);
  ui::RecordingMessagePort messages;
  // A folder cannot be opened as a file, so the read is refused with 0 and the document is left
  // unchanged.
  EXPECT_EQ(data::ReadProjectFile(doc, dir.path(), messages), 0);  // a folder
  EXPECT_EQ(messages.Texts(), std::vector<QString>{QStringLiteral("파일열기 실패.")});
  EXPECT_EQ(DumpDocument(doc), before);
}
