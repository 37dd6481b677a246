// The workbook layer on the program's workbook template: saved unchanged it is the same workbook;
// edited, it reads back the same through this layer and through an independent reader (xlrd).
#include "xls_probe.h"
#include "xls_test_support.h"

#include "platform/xls/workbook.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Walks two compound trees together: each level must have the same child count and class id, and
// each child of a is looked up by name among b's children, so entries in another order still
// match.
void ExpectSameEntries(const xls::CompoundEntry& a, const xls::CompoundEntry& b) {
  ASSERT_EQ(a.children.size(), b.children.size()) << a.name.toStdString();
  EXPECT_EQ(a.classId, b.classId) << a.name.toStdString();
  for (const xls::CompoundEntry& child : a.children) {
    const auto it = std::find_if(b.children.begin(), b.children.end(),
                                 [&](const xls::CompoundEntry& c) { return c.name == child.name; });
    // A fatal assertion in this helper returns only from this call, so the caller goes on
    // comparing the other siblings.
    ASSERT_NE(it, b.children.end()) << child.name.toStdString();
    EXPECT_EQ(it->storage, child.storage);
    EXPECT_EQ(it->data, child.data) << child.name.toStdString();
    ExpectSameEntries(child, *it);
  }
}

// Each test gets the template freshly loaded and a temporary directory, with out_ inside it, so
// the saved workbook goes when the directory is removed.
class WorkbookTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    out_ = dir_.filePath(QStringLiteral("edited.xls"));
    // Every test relies on book_ holding the template; a failed load ends the test here with the
    // reader's message.
    ASSERT_TRUE(book_.Load(test::TemplatePath())) << book_.ErrorMessage().toStdString();
  }

  QTemporaryDir dir_;
  QString out_;
  xls::Book book_;
};

// With no edits, Save must give back every stream and storage byte for byte, read through the same
// compound reader from both files.
TEST_F(WorkbookTemplateTest, SavedUnchangedEveryStreamIsTheSame) {
  ASSERT_TRUE(book_.Save(out_)) << book_.ErrorMessage().toStdString();
  ExpectSameEntries(test::ReadCompound(test::TemplatePath()), test::ReadCompound(out_));
}

struct TextCase {
  int sheet, row, col;
  QString text;
};

std::vector<TextCase> TextCases() {
  // Long enough to run the shared strings over several records, and in 16-bit characters.
  const QString longKorean = QString(5000, QChar(u'측'));
  // The list is built afresh on each call, so the write loop and both read-back loops walk the
  // same cases.
  return {
      {0, 6, 6, QStringLiteral("기초측량")},
      {0, 9, 3, QStringLiteral("서울특별시 중구 을지로 1가 100-1")},
      {1, 22, 0, QStringLiteral("BM-1")},
      {1, 23, 1, QStringLiteral("2")},
      {1, 22, 2, QString()},                     // an empty text
      {1, 60, 4, QStringLiteral("0.012")},       // a row the template does not have
      {2, 22, 10, QStringLiteral("café ñ")},     // 8-bit characters beyond ASCII
      {3, 5, 13, longKorean},
      {3, 6, 13, QStringLiteral("똠방각하 ▣□")},  // CP949 extension syllables and symbols
  };
}

TEST_F(WorkbookTemplateTest, EditsReadBackThroughThisLayerAndThroughXlrd) {
  // A failing write stops the test before anything is saved.
  for (const TextCase& c : TextCases()) ASSERT_TRUE(book_.GetSheet(c.sheet)->WriteText(c.row, c.col, c.text));
  // Many distinct strings, so the string index has many buckets.
  xls::Sheet* raw = book_.GetSheet(3);
  // This writes 2000 texts, "P10" to "P2009", in column 0 of sheet 3; row 2009, the last one, is
  // checked after reloading and through xlrd.
  for (int r = 10; r < 2010; ++r) ASSERT_TRUE(raw->WriteText(r, 0, QStringLiteral("P%1").arg(r)));
  xls::Sheet* obs = book_.GetSheet(1);
  // The title is built from the cell's current text, so the test covers reading a template text
  // and then rewriting the same cell.
  const QString title = obs->ReadText(1, 0) + QStringLiteral("(기초측량)");
  ASSERT_TRUE(obs->WriteText(1, 0, title));
  // xlrd must report 360 and 510 for these rows, that is 18 × 20 and 25.5 × 20 for the two heights
  // given here.
  ASSERT_TRUE(obs->SetRow(40, 18.0));
  ASSERT_TRUE(obs->SetRow(41, 25.5));
  // The arguments read as first row, last row, first column, last column: the xlrd checks below
  // expect [40, 41, 0, 0] here and [40, 40, 2, 3] for sheet 2.
  ASSERT_TRUE(obs->Merge(40, 41, 0, 0));
  ASSERT_TRUE(book_.GetSheet(2)->Merge(40, 40, 2, 3));
  // The new format is made from the format of cell (1, 8) on sheet 3, and only cell (2, 8) is
  // given it.
  xls::Format* red = book_.AddFormat(raw->CellFormat(1, 8));
  ASSERT_NE(red, nullptr);
  ASSERT_TRUE(red->SetFillPattern(xls::kFillSolid));
  ASSERT_TRUE(red->SetPatternColour(xls::kColourRed));
  ASSERT_TRUE(raw->SetCellFormat(2, 8, red));
  // The index of a template cell's format is taken before saving, so that the xlrd check can show
  // the save kept format numbers.
  const int templateFormat = obs->CellFormat(22, 3)->Index();
  ASSERT_TRUE(book_.Save(out_)) << book_.ErrorMessage().toStdString();

  // A separate Book is loaded, so the read-back goes through the saved file and not through edits
  // still held in book_.
  xls::Book again;
  ASSERT_TRUE(again.Load(out_)) << again.ErrorMessage().toStdString();
  for (const TextCase& c : TextCases()) {
    EXPECT_EQ(again.GetSheet(c.sheet)->ReadText(c.row, c.col), c.text) << c.sheet << ":" << c.row << "," << c.col;
  }
  EXPECT_EQ(again.GetSheet(3)->ReadText(2009, 0), QStringLiteral("P2009"));
  EXPECT_EQ(again.GetSheet(1)->ReadText(1, 0), title);
  EXPECT_DOUBLE_EQ(again.GetSheet(1)->RowHeight(41), 25.5);
  const auto merges = again.GetSheet(1)->Merges();
  EXPECT_NE(std::find(merges.begin(), merges.end(), xls::CellRange{40, 41, 0, 0}), merges.end());
  xls::Format* redAgain = again.GetSheet(3)->CellFormat(2, 8);
  EXPECT_EQ(redAgain->FillPattern(), xls::kFillSolid);
  EXPECT_EQ(redAgain->PatternColour(), xls::kColourRed);

  // The probe runs only after the in-layer checks; if python3 or xlrd is missing, the rest is
  // skipped, but any other probe error fails the test.
  const test::XlsProbeResult probe = test::ProbeXls(out_);
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << probe.why.toStdString();
  const QJsonArray sheets = (*probe.json)[QStringLiteral("sheets")].toArray();
  // TextCases uses sheets 0 to 3, so xlrd must see exactly four.
  ASSERT_EQ(sheets.size(), 4);
  auto sheet = [&](int i) { return sheets[i].toObject(); };
  // The probe keys cells as "row,col", for example "2009,0".
  auto key = [](int r, int c) { return QStringLiteral("%1,%2").arg(r).arg(c); };
  for (const TextCase& c : TextCases()) {
    EXPECT_EQ(sheet(c.sheet)[QStringLiteral("texts")].toObject()[key(c.row, c.col)].toString(), c.text)
        << c.sheet << ":" << c.row << "," << c.col;
  }
  EXPECT_EQ(sheet(3)[QStringLiteral("texts")].toObject()[key(2009, 0)].toString(), QStringLiteral("P2009"));
  EXPECT_EQ(sheet(1)[QStringLiteral("texts")].toObject()[key(1, 0)].toString(), title);
  EXPECT_EQ(sheet(1)[QStringLiteral("heights")].toObject()[QStringLiteral("40")].toInt(), 360);
  EXPECT_EQ(sheet(1)[QStringLiteral("heights")].toObject()[QStringLiteral("41")].toInt(), 510);
  EXPECT_TRUE(sheet(1)[QStringLiteral("merged")].toArray().contains(QJsonArray{40, 41, 0, 0}));
  EXPECT_TRUE(sheet(2)[QStringLiteral("merged")].toArray().contains(QJsonArray{40, 40, 2, 3}));
  // Cells keep the format numbers they had.
  EXPECT_EQ(sheet(1)[QStringLiteral("formats")].toObject()[key(22, 3)].toInt(), templateFormat);
  // The format number that xlrd gives cell (2, 8) indexes the workbook's format list; xlrd must
  // report pattern 1 and colour 10 for it, and palette entry 10 must be (255, 0, 0).
  const int redIndex = sheet(3)[QStringLiteral("formats")].toObject()[key(2, 8)].toInt();
  const QJsonObject redFormat = (*probe.json)[QStringLiteral("formats")].toArray()[redIndex].toObject();
  EXPECT_EQ(redFormat[QStringLiteral("pattern")].toInt(), 1);
  EXPECT_EQ(redFormat[QStringLiteral("colour")].toInt(), 10);
  EXPECT_EQ((*probe.json)[QStringLiteral("palette10")].toArray(), (QJsonArray{255, 0, 0}));
}

// Texts with characters outside the basic plane, whole or cut in half, as a text pasted or typed may
// hold them. Readers decode the strings as UTF-16, each record's characters apart: a half without its
// other half would make them refuse the whole workbook.
TEST_F(WorkbookTemplateTest, AHalfOfASurrogatePairIsWrittenAsTheReplacementCharacterAndAPairStaysWhole) {
  // In UTF-16, U+20000 is the pair 0xD840 0xDC00, so high and low are the two halves of this same
  // pair.
  const QString pair = QStringLiteral("\U00020000");  // a CJK ideograph beyond the basic plane
  const QChar high(0xD840), low(0xDC00), replacement(QChar::ReplacementCharacter);
  struct Case {
    int row;
    QString written, read;
  };
  // Each lone half becomes one replacement character, even when two halves stand side by side in
  // the wrong order; whole pairs come back unchanged, including 12000 pairs (24000 units), with
  // and without one leading character to shift where a record break falls.
  const Case cases[] = {
      {10, QStringLiteral("포항01") + high, QStringLiteral("포항01") + replacement},
      {11, low + QStringLiteral("포항01"), replacement + QStringLiteral("포항01")},
      {12, QString(high) + QStringLiteral("가") + high, replacement + QStringLiteral("가") + replacement},
      {13, QString(low) + high, QString(replacement) + replacement},
      {14, QStringLiteral("남궁") + pair + QStringLiteral("민수"), QStringLiteral("남궁") + pair + QStringLiteral("민수")},
      // Over several records, each ending somewhere in the text.
      {15, pair.repeated(12000), pair.repeated(12000)},
      {16, QStringLiteral("a") + pair.repeated(12000), QStringLiteral("a") + pair.repeated(12000)},
  };
  xls::Sheet* raw = book_.GetSheet(3);
  // All cases go to column 0 of sheet 3, rows 10 to 16.
  for (const Case& c : cases) ASSERT_TRUE(raw->WriteText(c.row, 0, c.written)) << c.row;
  ASSERT_TRUE(book_.Save(out_)) << book_.ErrorMessage().toStdString();

  xls::Book again;
  ASSERT_TRUE(again.Load(out_)) << again.ErrorMessage().toStdString();
  for (const Case& c : cases) EXPECT_EQ(again.GetSheet(3)->ReadText(c.row, 0), c.read) << c.row;

  const test::XlsProbeResult probe = test::ProbeXls(out_);
  if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
  ASSERT_TRUE(probe.json) << "xlrd refused the workbook: " << probe.why.toStdString();
  const QJsonObject texts = (*probe.json)[QStringLiteral("sheets")].toArray()[3].toObject()[QStringLiteral("texts")].toObject();
  // Keys are built as "row,0" to match the probe's "row,col" form.
  for (const Case& c : cases) EXPECT_EQ(texts[QStringLiteral("%1,0").arg(c.row)].toString(), c.read) << c.row;
}

}  // namespace
