/*
 * Tests for composing and writing the project file. ComposeProjectFile turns a SurveyDocument into
 * CP949 lines ending in CR LF. It gives nothing when a text, grid row or date would not read back,
 * and it can fill a list naming each text that is too long. WriteProjectFile puts that composition
 * at a path and returns 1 when written, 0 when the document is refused or the write breaks off,
 * and -1 with one message box when the target cannot be written. Many cases feed the composed
 * bytes to ReadProjectData to show that texts and dates come back in place, and the fixture seeds
 * an old file so each failure can be shown to leave it alone.
 */
#include "data/project_file_writer.h"

#include "data/project_file_reader.h"
#include "platform/text/date_time.h"
#include "platform/ui/recording_message_port.h"
#include "project_test_support.h"
#include "qt_printers.h"
#include "survey_grid_builder.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

using data::SurveyDocument;

namespace {

// Splits a composed file into its lines and checks that every line ends in CR LF. Splitting on LF
// leaves an empty last piece only when the file ends with a line break, and each remaining piece
// must then end in CR, which is chopped off.
QList<QByteArray> Lines(const QByteArray& file) {
  QList<QByteArray> lines = file.split('\n');
  EXPECT_TRUE(lines.back().isEmpty()) << "the last line ends with CR LF";
  lines.removeLast();
  for (QByteArray& l : lines) {
    EXPECT_TRUE(l.endsWith('\r'));
    l.chop(1);
  }
  return lines;
}

// The failure is recorded by the EXPECT, and an empty array comes back so the caller goes on
// without a value.
QByteArray Composed(const SurveyDocument& doc) {
  const auto bytes = data::ComposeProjectFile(doc);
  EXPECT_TRUE(bytes.has_value());
  return bytes.value_or(QByteArray());
}

// Line numbers (0-based) of a file with n grid lines.
int CoverTextLine(int n, int slot) { return n + 6 + slot; }
int ObservationTextLine(int n, int slot) { return n + 16 + slot; }
// F03 sits at n+32 with its date at n+33 and its 21 texts from n+34, so the last text is at n+54
// and END is at n+55. With n = 0 that gives 56 lines.
int ResultTextLine(int n, int slot) { return n + 34 + slot; }

}  // namespace

// Seven grid rows, of which only three are written. The row count line says 3, and the first
// fields 1, 2 and 4 show that row 3, with its cell 9 cleared, is skipped, while the row that has
// only column 1 filled adds no line either.
TEST(ComposeProjectFile, LaysOutTheSectionsForEveryDataRow) {
  SurveyDocument doc;
  data_test::FillCleanPairs(doc.Grid1, 2);
  doc.Grid1.SetRowCount(7);
  doc.Grid1.SetCell(1, 6, QStringLiteral("row without precision"));
  doc.Grid1.SetCell(9, 3, QString());  // P2's first row is left out, its second row is written
  const QList<QByteArray> lines = Lines(Composed(doc));

  // 3 grid lines plus the 56 fixed lines for an empty grid (see ResultTextLine).
  ASSERT_EQ(lines.size(), 3 + 56);
  EXPECT_EQ(lines[0], "Tesk V2 DATA V1.1");
  EXPECT_EQ(lines[1], "GPS_DATA");
  EXPECT_EQ(lines[2], "3");
  EXPECT_TRUE(lines[3].startsWith("1,"));
  EXPECT_TRUE(lines[4].startsWith("2,_,2,"));
  EXPECT_TRUE(lines[5].startsWith("4,_,2,"));
  // 18 commas means 19 fields per grid line. The last two are the written 68.120 and "_", the mark
  // for an empty text.
  EXPECT_EQ(lines[5].count(','), 18);
  EXPECT_TRUE(lines[5].endsWith(",68.120,_"));
  EXPECT_EQ(lines[6], "F01");
  // Unset dates are 0 and are written as "0".
  EXPECT_EQ(lines[7], "0");
  EXPECT_EQ(lines[8], "0");
  EXPECT_EQ(lines[9], "_");
  EXPECT_EQ(lines[17], "F02");
  EXPECT_EQ(lines[35], "F03");
  EXPECT_EQ(lines[57], "_");
  EXPECT_EQ(lines[58], "END");
}

TEST(ComposeProjectFile, AnEmptyGridWritesNoRows) {
  SurveyDocument doc;
  const QList<QByteArray> lines = Lines(Composed(doc));
  ASSERT_EQ(lines.size(), 56);
  EXPECT_EQ(lines[2], "0");
  EXPECT_EQ(lines[3], "F01");
}

// Each text goes both into grid cell 16 of the first row and into cover text slot 2. The header
// line holds a whole line, so commas stay. A grid cell shares its line with other comma-separated
// fields, so its commas become fullwidth commas, and CR and LF become blanks in both places. An
// empty text and a lone "_" are both stored as "_" and both read back empty.
TEST(ComposeProjectFile, StoresTextsSoThatTheyReadBackInPlace) {
  struct Case {
    QString text;
    QByteArray headerLine;  // as stored from a header text
    QByteArray cellText;    // as stored from a grid cell
    QString readBack;       // what both read back as
  };
  const Case cases[] = {
      {"", "_", "_", ""},
      {"_", "_", "_", ""},
      {" ", " ", " ", " "},
      {"a\r\nb", "a  b", "a  b", "a  b"},
      {"서울, 종로", text::ToCp949(u"서울, 종로"), text::ToCp949(u"서울， 종로"), ""},
      {"A,B,", "A,B,", text::ToCp949(u"A，B，"), ""},
      {"똠", "\x8C\x63", "\x8C\x63", "똠"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    SurveyDocument doc;
    data_test::FillCleanPairs(doc.Grid1, 1);
    doc.Grid1.SetCell(16, 1, c.text);
    doc.CoverHeader.Text[2] = c.text;
    const QByteArray file = Composed(doc);
    const QList<QByteArray> lines = Lines(file);
    // One pair of rows gives two grid lines, hence n = 2.
    EXPECT_EQ(lines[CoverTextLine(2, 2)], c.headerLine);
    // A comma in the cell must not add a field: the line keeps its 19 fields.
    EXPECT_EQ(lines[3].split(',').size(), 19);
    EXPECT_EQ(lines[3].split(',')[16], c.cellText);

    SurveyDocument back;
    ui::RecordingMessagePort messages;
    ASSERT_EQ(data::ReadProjectData(back, file, messages), 1);
    // An empty readBack means "as stored". The header then reads back as the original text, and
    // the cell reads back as its stored bytes decoded. For "A,B," the header returns "A,B," and
    // the cell returns "A，B，". The mark "_" instead reads back empty.
    const QString expectedHeader = c.readBack.isEmpty() && c.headerLine != "_" ? c.text : c.readBack;
    const QString expectedCell = c.readBack.isEmpty() && c.cellText != "_" ? text::FromCp949(c.cellText) : c.readBack;
    EXPECT_EQ(back.CoverHeader.Text[2], expectedHeader);
    EXPECT_EQ(back.Grid1.Cell(16, 1), expectedCell);
    // The field after the cell still reads as 68.120, so no field was shifted by the text.
    EXPECT_EQ(back.Grid1.Cell(17, 1), QStringLiteral("68.120"));
  }
}

TEST(ComposeProjectFile, StoresControlCharactersAsBlanksSoNoVisibleTextIsLost) {
  // Texts pasted with a control character: one in front made the whole text count as blank, so it was
  // stored as the mark and read back empty.
  struct Case {
    const char* what;
    QString text;
    QString stored;  // what the line holds, read back as it is; "_" is the mark for the empty text
  };
  const QString name = QStringLiteral("포항01");
  const Case cases[] = {
      {"leading TAB", u'\t' + name, u' ' + name},
      {"leading ESC", QChar(0x1B) + name, u' ' + name},
      {"leading VT", u'\v' + name, u' ' + name},
      {"leading NUL", QChar(0x00) + name, u' ' + name},
      {"leading U+001F", QChar(0x1F) + name, u' ' + name},
      {"TAB and ESC in front", QStringLiteral("\t\x1B") + name, QStringLiteral("  ") + name},
      {"TAB in the middle", QStringLiteral("포항\t01"), QStringLiteral("포항 01")},
      {"ESC and VT in the middle", QStringLiteral("포항\x1B\v01"), QStringLiteral("포항  01")},
      {"trailing TAB", name + u'\t', name + u' '},
      {"a blank before a TAB", QStringLiteral(" \t") + name, QStringLiteral("  ") + name},
      // Nothing to see: the blank text it was stays blank.
      {"TAB alone", QStringLiteral("\t"), QStringLiteral("_")},
      {"controls and blanks only", QStringLiteral("\t \x1B\v "), QStringLiteral("_")},
      // Not blank, nothing to see: the blanks it shows.
      {"a blank before a TAB only", QStringLiteral(" \t"), QStringLiteral("  ")},
      // DEL is no control character of the code page's lower half that could make a text blank.
      {"leading DEL", QChar(0x7F) + name, QChar(0x7F) + name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyDocument doc;
    data_test::FillCleanPairs(doc.Grid1, 1);
    doc.Grid1.SetCell(1, 1, c.text);
    doc.CoverHeader.Text[5] = c.text;
    doc.ObservationHeader.Text[1] = c.text;
    doc.ResultHeader.Text[2] = c.text;
    const QByteArray file = Composed(doc);
    const QList<QByteArray> lines = Lines(file);
    const QByteArray stored = text::ToCp949(c.stored);
    // Each control character is stored as one blank in all three header records and in grid field
    // 1 alike.
    EXPECT_EQ(lines[CoverTextLine(2, 5)], stored);
    EXPECT_EQ(lines[ObservationTextLine(2, 1)], stored);
    EXPECT_EQ(lines[ResultTextLine(2, 2)], stored);
    EXPECT_EQ(lines[3].split(',')[1], stored);
    // No case adds or removes a line: 2 grid lines plus 56.
    EXPECT_EQ(lines.size(), 2 + 56);

    SurveyDocument back;
    ui::RecordingMessagePort messages;
    ASSERT_EQ(data::ReadProjectData(back, file, messages), 1);
    // Only the mark "_" reads back as an empty text. Any other stored text, including one of
    // blanks only, reads back unchanged.
    const QString readBack = c.stored == QStringLiteral("_") ? QString() : c.stored;
    EXPECT_EQ(back.CoverHeader.Text[5], readBack);
    EXPECT_EQ(back.ObservationHeader.Text[1], readBack);
    EXPECT_EQ(back.ResultHeader.Text[2], readBack);
    EXPECT_EQ(back.Grid1.Cell(1, 1), readBack);
    // The next field of the row still reads back as "1", so the blanks did not shift the fields.
    EXPECT_EQ(back.Grid1.Cell(2, 1), QStringLiteral("1"));
  }
}

// The writer's bytes must equal text::ToCp949 for each text, for both a grid cell and a result
// header line. This includes a character the code page lacks, a pair outside the basic plane, and
// unpaired surrogates alone or between letters. None of the texts holds a comma, so cell and
// header encode the same.
TEST(ComposeProjectFile, EncodesEveryCharacterAsTheCodePageDoes) {
  // Korean syllables of both tables, signs, hanja, a character the code page lacks and characters
  // outside the basic plane, alone and in pairs.
  const QString texts[] = {
      QStringLiteral("측점똠뷁"), QStringLiteral("37°30'30.0000\""), QStringLiteral("一二 ▣□"),
      QStringLiteral("ā"),        QStringLiteral("점😀점"),           QStringLiteral("a") + QChar(0xD800) + u'b',
      QString(QChar(0xDC00)),
  };
  for (const QString& t : texts) {
    SCOPED_TRACE(t.toStdString());
    SurveyDocument doc;
    data_test::FillCleanPairs(doc.Grid1, 1);
    doc.Grid1.SetCell(1, 1, t);
    doc.ResultHeader.Text[5] = t;
    const QList<QByteArray> lines = Lines(Composed(doc));
    EXPECT_EQ(lines[3].split(',')[1], text::ToCp949(t));
    EXPECT_EQ(lines[ResultTextLine(2, 5)], text::ToCp949(t));
  }
}

// Dates are written in plain decimal with no exponent, and with the fewest digits that still parse
// back to the same double. The two neighbouring doubles near 43241.979 need 17 and 16 significant
// digits to tell them apart. 1e-7 is written as 0.0000001.
TEST(ComposeProjectFile, DatesAreTheShortestPlainDecimalTextsThatReadBackExactly) {
  struct Case {
    double date;
    const char* stored;
  };
  const double lastMillisecond = text::EncodeDateTime({9999, 12, 31, 23, 59, 59, 999}).value();
  const Case cases[] = {
      {0.0, "0"},
      {45000.5, "45000.5"},
      {43241.0 + 23.5 / 24.0, "43241.979166666664"},
      {std::nextafter(43241.0 + 23.5 / 24.0, 1e9), "43241.97916666667"},
      {-1.25, "-1.25"},
      {0.4, "0.4"},
      {1e-7, "0.0000001"},
      {0.00001, "0.00001"},
      {100000.0, "100000"},
      {-100000.0, "-100000"},
      {2958465.0, "2958465"},
      {lastMillisecond, "2958465.9999999884"},
      {text::EncodeDateTime({1, 1, 1}).value(), "-693593"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SurveyDocument doc;
    doc.CoverHeader.SurveyDate = c.date;
    doc.ObservationHeader.ObservationDate = c.date;
    doc.ResultHeader.ObservationDate = c.date;
    const QByteArray file = Composed(doc);
    const QList<QByteArray> lines = Lines(file);
    EXPECT_EQ(lines[3 + 1], c.stored);
    EXPECT_EQ(lines[14 + 1], c.stored);
    EXPECT_EQ(lines[32 + 1], c.stored);

    SurveyDocument back;
    ui::RecordingMessagePort messages;
    ASSERT_EQ(data::ReadProjectData(back, file, messages), 1);
    // memcmp compares the bits, so a date that reads back as a merely equal but different double
    // would fail here.
    EXPECT_EQ(std::memcmp(&back.CoverHeader.SurveyDate, &c.date, sizeof c.date), 0);
    EXPECT_EQ(std::memcmp(&back.ResultHeader.ObservationDate, &c.date, sizeof c.date), 0);
  }
}

// Limits that the writer applies: a text or grid row may take at most 255 bytes in CP949, where a
// Korean syllable takes two bytes, so 127 syllables (254 bytes) pass and 128 (256 bytes) do not. A
// date must be a finite number below 2958466. It must also fit on a line in plain decimal: 1e-200
// takes "0.", 199 zeros and a 1, which is 202 characters, while 1e-300 needs 302.
TEST(ComposeProjectFile, RefusesADocumentItsReaderWouldRefuse) {
  struct Case {
    const char* what;
    void (*change)(SurveyDocument&);
    bool stored;
  };
  const Case cases[] = {
      {"text of 255 bytes", [](SurveyDocument& d) { d.ResultHeader.Text[4] = QString(255, u'a'); }, true},
      {"text of 256 bytes", [](SurveyDocument& d) { d.ResultHeader.Text[4] = QString(256, u'a'); }, false},
      {"Korean text of 254 bytes", [](SurveyDocument& d) { d.CoverHeader.Text[2] = QString(127, u'가'); }, true},
      {"Korean text of 256 bytes", [](SurveyDocument& d) { d.CoverHeader.Text[2] = QString(128, u'가'); }, false},
      {"grid row over 255 bytes", [](SurveyDocument& d) { d.Grid1.SetCell(1, 1, QString(100, u'점')); }, false},
      {"date in the year 10000", [](SurveyDocument& d) { d.CoverHeader.InspectionDate = 2958466.0; }, false},
      {"date not a number", [](SurveyDocument& d) { d.ResultHeader.ObservationDate = std::nan(""); }, false},
      {"date of 1e-200 days, 202 digits", [](SurveyDocument& d) { d.CoverHeader.SurveyDate = 1e-200; }, true},
      {"date of 1e-300 days, too long for a line", [](SurveyDocument& d) { d.CoverHeader.SurveyDate = 1e-300; }, false},
      {"infinite date",
       [](SurveyDocument& d) { d.ObservationHeader.ObservationDate = std::numeric_limits<double>::infinity(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyDocument doc;
    data_test::FillCleanPairs(doc.Grid1, 1);
    c.change(doc);
    EXPECT_EQ(data::ComposeProjectFile(doc).has_value(), c.stored);
  }
}

// The list passed in is emptied first, as the "left from before" entry shows, and then receives
// one name per text or grid row that is too long. Names of grid rows come before those of header
// texts. A date that is refused adds no name, yet the document is still not stored.
TEST(ComposeProjectFile, NamesEachTextTooLongForItsLineAsTheInputPageDoes) {
  const auto tooLong = [](const char* name) {
    return QString::fromUtf8(name) + QStringLiteral(": 글자가 너무 깁니다 (최대 255바이트, 한글 127자).");
  };
  const auto rowTooLong = [](const char* rows) {
    return QString::fromUtf8(rows) + QStringLiteral(": 한 줄의 글자가 너무 깁니다 (최대 255바이트).");
  };
  struct Case {
    const char* what;
    void (*change)(SurveyDocument&);
    QStringList named;
    bool stored = false;
  };
  const Case cases[] = {
      // 127 Hangul in the address and 127 in the district: the cover keeps each, the district's name
      // made of both fills neither book's line.
      {"district name of two long texts",
       [](SurveyDocument& d) {
         // Each text alone, 127 syllables or 254 bytes, fits the cover. The joined district name
         // is 254 + 1 + 254 + 1 + 4 = 514 bytes, so both records that hold it are named.
         d.CoverHeader.Text[2] = QString(127, u'가');
         d.CoverHeader.Text[3] = QString(127, u'나');
         const QString district = d.CoverHeader.Text[2] + u' ' + d.CoverHeader.Text[3] + QStringLiteral(" 지구");
         d.ObservationHeader.Text[1] = district;
         d.ResultHeader.Text[2] = district;
       },
       {tooLong("관측기록부 지구명"), tooLong("결과부 지구명")}},
      {"inspector", [](SurveyDocument& d) { d.CoverHeader.Text[7] = QString(256, u'a'); }, {tooLong("지적위성측량부 검사자")}},
      {"known point 2, horizontal", [](SurveyDocument& d) { d.ResultHeader.Text[11] = QString(128, u'가'); },
       {tooLong("결과부 좌표변환 2행 수평차")}},
      {"a session-2 row, by its point",
       [](SurveyDocument& d) {
         // The point name carries a literal "%1". The name for row 4 shows it unchanged, so the
         // point name is not taken as a placeholder, and row 4 is named by the point set in row 3.
         d.Grid1.SetCell(1, 3, QStringLiteral("P%1"));
         d.Grid1.SetCell(18, 4, QString(100, u'점'));
       },
       {rowTooLong("관측자료 4행 P%1")}},
      {"a long elevation mask on every row, and the base receiver",
       [](SurveyDocument& d) {
         // Every written row is too long, but they are named once: by the first row, its point and
         // the count of the others.
         for (int row = 1; row <= 6; ++row) d.Grid1.SetCell(14, row, QString(80, u'도'));
         d.ObservationHeader.Text[8] = QString(200, u'수');
       },
       {rowTooLong("관측자료 1행 P1 외 5행"), tooLong("관측기록부 기준국 수신기명")}},
      {"texts of 255 bytes", [](SurveyDocument& d) { d.CoverHeader.Text[5] = QString(255, u'a'); }, {}, true},
      // A date the file cannot hold is refused, but it is no text too long.
      {"a date only", [](SurveyDocument& d) { d.CoverHeader.InspectionDate = 2958466.0; }, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SurveyDocument doc;
    data_test::FillCleanPairs(doc.Grid1, 3);
    c.change(doc);
    QStringList named{QStringLiteral("left from before")};
    const bool stored = data::ComposeProjectFile(doc, &named).has_value();
    EXPECT_EQ(named, c.named);
    EXPECT_EQ(stored, c.stored);
  }
}

// Each header slot in turn gets a 256-byte text, and exactly one name must come back for it. The
// slot is cleared again before the next, so only one slot is ever too long at a time. The names
// are gathered in record order, 8 cover, 16 observation and 21 result slots, and all 45 must
// differ.
TEST(ComposeProjectFile, EveryHeaderTextHasANameOfItsOwn) {
  QStringList names;
  const auto nameOf = [&](auto& record, int slot, const auto& doc) {
    record.Text[static_cast<std::size_t>(slot)] = QString(256, u'a');
    QStringList named;
    EXPECT_FALSE(data::ComposeProjectFile(doc, &named).has_value());
    EXPECT_EQ(named.size(), 1) << slot;
    record.Text[static_cast<std::size_t>(slot)].clear();
    if (!named.isEmpty()) names << named.front();
  };
  SurveyDocument doc;
  for (int slot = 0; slot < data::DiF01::kTextCount; ++slot) nameOf(doc.CoverHeader, slot, doc);
  for (int slot = 0; slot < data::DiF02::kTextCount; ++slot) nameOf(doc.ObservationHeader, slot, doc);
  for (int slot = 0; slot < data::DiF03::kTextCount; ++slot) nameOf(doc.ResultHeader, slot, doc);
  ASSERT_EQ(names.size(), 8 + 16 + 21);
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << names.join(u'\n').toStdString();
  // Indices into the gathered list: 0 to 7 are cover slots, 8 to 23 observation slots, and 24 to
  // 44 result slots.
  EXPECT_EQ(names[5].section(u':', 0, 0), QStringLiteral("지적위성측량부 측량자"));
  EXPECT_EQ(names[8 + 1].section(u':', 0, 0), QStringLiteral("관측기록부 지구명"));
  EXPECT_EQ(names[8 + 11].section(u':', 0, 0), QStringLiteral("관측기록부 이동국 안테나 명(번호)"));
  EXPECT_EQ(names[24 + 18].section(u':', 0, 0), QStringLiteral("결과부 좌표변환 4행 수직차"));
  EXPECT_EQ(names[24 + 20].section(u':', 0, 0), QStringLiteral("결과부 평균제곱근오차(RMSE) 수직차"));
}

class WriteProjectFileTest : public ::testing::Test {
 protected:
  // Seeds a readable empty project file at the path, so that every failing write can be checked
  // against it. The document gets two pairs of rows and one cover text.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("survey.ZR2"));
    ASSERT_TRUE(data_test::WriteBytes(path_, old_));
    data_test::FillCleanPairs(doc_.Grid1, 2);
    doc_.CoverHeader.Text[2] = QStringLiteral("세종로");
  }

  // The folder holds the old file and nothing else: no temporary file is left behind.
  void ExpectOldFileAlone() {
    // The bytes must be unchanged, and the listing, hidden files included, must hold only the old
    // file.
    EXPECT_EQ(data_test::ReadBytes(path_), old_);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("survey.ZR2")});
  }

  QTemporaryDir dir_;
  QString path_;
  const QByteArray old_ = data_test::ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "0", "END"});
  SurveyDocument doc_;
  ui::RecordingMessagePort messages_;
};

TEST_F(WriteProjectFileTest, ReplacesTheFileWithTheDocument) {
  // 1 means written, and a successful write shows no message.
  EXPECT_EQ(data::WriteProjectFile(doc_, path_, messages_), 1);
  EXPECT_TRUE(messages_.messages.empty());
  // The file on disk is exactly the composed bytes.
  EXPECT_EQ(data_test::ReadBytes(path_), data::ComposeProjectFile(doc_).value());
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(WriteProjectFileTest, ADocumentThatWouldNotReadBackIsNotWritten) {
  doc_.CoverHeader.Text[2] = QString(200, u'가');
  QStringList tooLong;
  // A refused document returns 0 and shows no message box. It only fills the list of names, and
  // the old file stays as it was.
  EXPECT_EQ(data::WriteProjectFile(doc_, path_, messages_, &tooLong), 0);
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(tooLong, QStringList{QStringLiteral(
                         "지적위성측량부 시.군.구 / 읍.면 / 동.리 / 번지: 글자가 너무 깁니다 (최대 255바이트, 한글 127자).")});
  ExpectOldFileAlone();

  // A later save that fails for another reason names no text.
  doc_.CoverHeader.Text[2].clear();
  // The missing folder makes this write fail with -1, and the list from the earlier call is
  // emptied rather than kept.
  EXPECT_EQ(data::WriteProjectFile(doc_, dir_.filePath(QStringLiteral("missing/survey.ZR2")), messages_, &tooLong), -1);
  EXPECT_TRUE(tooLong.isEmpty());
}

TEST_F(WriteProjectFileTest, AFolderThatCannotBeWrittenFailsWithAMessage) {
  struct Case {
    const char* what;
    QString path;
  };
  const Case cases[] = {
      {"missing folder", dir_.filePath(QStringLiteral("missing/survey.ZR2"))},
      {"a file as folder", path_ + QStringLiteral("/survey.ZR2")},
      {"a folder as file", dir_.path()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui::RecordingMessagePort messages;
    // Every path that cannot be opened for writing gives -1 and exactly one application message.
    EXPECT_EQ(data::WriteProjectFile(doc_, c.path, messages), -1);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, ui::RecordedMessage::Kind::Application);
    EXPECT_EQ(messages.messages[0].caption, QStringLiteral("WARNNING"));
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("파일쓰기 실패."));
    ExpectOldFileAlone();
  }
}

#if defined(Q_OS_UNIX)

// The folder loses its write permission, so no new file can be made in it. The old file itself
// keeps its permissions.
TEST_F(WriteProjectFileTest, AReadOnlyFolderKeepsTheOldFile) {
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                     QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
  // Permissions do not bind the superuser; write as an ordinary user then.
  const uid_t euid = geteuid();
  // The effective user is changed only when running as the superuser, and only then is it changed
  // back.
  const bool dropped = euid == 0 && seteuid(65534) == 0;
  const int result = data::WriteProjectFile(doc_, path_, messages_);
  if (dropped) {
    // The earlier user must be restored before anything else, since later steps and the temporary
    // folder's removal run as that user.
    ASSERT_EQ(seteuid(euid), 0);
  }
  // Write permission comes back before the checks, so the temporary folder can be removed
  // afterwards whatever they find.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  EXPECT_EQ(result, -1);
  EXPECT_EQ(messages_.Texts(), std::vector<QString>{QStringLiteral("파일쓰기 실패.")});
  ExpectOldFileAlone();
}

TEST_F(WriteProjectFileTest, AWriteThatFailsMidwayKeepsTheOldFile) {
  // A file-size limit below the new file's size makes the write fail part of the way through, as a
  // full disk would.
  const QByteArray whole = data::ComposeProjectFile(doc_).value();
  // The composed file must be larger than the 512-byte limit, or the write would not be cut off.
  ASSERT_GT(whole.size(), 600);
  int result = 1;
  {
    // The limit holds only inside this block, so the checks below run without it.
    test_support::FileSizeLimit limit(512);
    ASSERT_TRUE(limit.ok());
    result = data::WriteProjectFile(doc_, path_, messages_);
  }

  // A write that breaks off returns 0 with no message box, unlike a target that cannot be opened.
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(messages_.messages.empty());
  ExpectOldFileAlone();
}

#endif
