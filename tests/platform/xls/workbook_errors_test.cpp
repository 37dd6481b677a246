// What the workbook layer refuses: files that are no BIFF8 workbook, edits outside what the format
// holds, and saves that cannot finish (which must leave the old file as it was).
#include "biff_builder.h"
#include "xls_test_support.h"

#include "platform/xls/workbook.h"
#include "tests/support/file_size_limit.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace {

using namespace xls::biff;
using test::Bytes;

// Builds a globals substream of a BOF record (substream type 0x0005, the workbook globals) with
// the given version, then the extra records, then EOF. The default 0x0600 is BIFF8, and 0x0500
// gives a BIFF5 header.
QByteArray MinimalStream(std::initializer_list<Record> extraGlobals, std::uint16_t version = 0x0600) {
  test::StreamBuilder b;
  b.Add(kBof, test::BofData(0x0005, version));
  for (const Record& r : extraGlobals) b.Add(r.type, r.data);
  b.Add(kEof, {});
  return b.bytes;
}

// One file the loader must refuse. `what` labels the failure output, and `write` creates that file
// at the given path.
struct LoadCase {
  const char* what;
  std::function<void(const QString& path)> write;  // nothing written: no file at all
};

// The parameter is an index into LoadCases(), which is rebuilt for each test.
class WorkbookLoadErrorsTest : public ::testing::TestWithParam<int> {};

// Each entry makes a different file that Load must reject, from a missing file to BIFF8 streams
// broken in one record.
std::vector<LoadCase> LoadCases() {
  return {
      {"no file", [](const QString&) {}},
      {"a text file", [](const QString& p) { test::WriteAll(p, "GPS_DATA\r\n1,2,3\r\n"); }},
      {"a compound file without a workbook",
       [](const QString& p) {
         // A root storage whose only child is a 600-byte stream named "Other", so the compound
         // file holds no workbook stream.
         xls::CompoundEntry root;
         root.storage = true;
         root.children.push_back({QStringLiteral("Other"), false, QByteArray(600, 'x'), {}, {}});
         QString e;
         test::WriteAll(p, *xls::WriteCompoundFile(root, e));
       }},
      {"an Excel 5 workbook",
       [](const QString& p) {
         xls::CompoundEntry root;
         root.storage = true;
         // The BIFF5 stream sits under the name "Book", the name Excel 5 files use, rather than
         // "Workbook".
         root.children.push_back({QStringLiteral("Book"), false, MinimalStream({}, 0x0500), {}, {}});
         QString e;
         test::WriteAll(p, *xls::WriteCompoundFile(root, e));
       }},
      {"a BIFF5 stream named Workbook", [](const QString& p) { test::WriteWorkbookFile(p, MinimalStream({}, 0x0500)); }},
      {"an encrypted workbook",
       [](const QString& p) { test::WriteWorkbookFile(p, MinimalStream({{kFilePass, Bytes({0, 0, 1, 0})}})); }},
      {"a record cut short",
       [](const QString& p) {
         // The truncated FONT record comes after the EOF, so loading must still read past the
         // globals' end marker to find it.
         QByteArray s = MinimalStream({});
         s += Bytes({0x31, 0x00, 0x40, 0x00, 1, 2});  // a font record of 64 bytes, two of them there
         test::WriteWorkbookFile(p, s);
       }},
      {"globals without an end", [](const QString& p) { test::WriteWorkbookFile(p, MinimalStream({}).chopped(4)); }},
      {"a sheet where no sheet begins",
       [](const QString& p) {
         // BOUNDSHEET data: offset 0x40 (64), visibility 0, type 0 (worksheet), name length 1,
         // 8-bit flag 0, then 'S'. Offset 64 points where no BOF record begins.
         test::WriteWorkbookFile(p, MinimalStream({{kBoundSheet, Bytes({0x40, 0, 0, 0, 0, 0, 1, 0, 'S'})}}));
       }},
      {"a format of the wrong size", [](const QString& p) { test::WriteWorkbookFile(p, MinimalStream({{kXf, Bytes({1, 2, 3})}})); }},
  };
}

// The template is loaded first, so the test also proves that a failed load drops the book it held
// before.
TEST_P(WorkbookLoadErrorsTest, IsRefusedWithAMessageAndLeavesTheBookEmpty) {
  const LoadCase c = LoadCases()[GetParam()];
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("book.xls"));
  // For "no file" this writes nothing.
  c.write(path);

  xls::Book book;
  // A book that held a workbook before holds none after a failed load.
  ASSERT_TRUE(book.Load(test::TemplatePath())) << book.ErrorMessage().toStdString();
  EXPECT_FALSE(book.Load(path)) << c.what;
  EXPECT_FALSE(book.ErrorMessage().isEmpty()) << c.what;
  EXPECT_EQ(book.SheetCount(), 0) << c.what;
  EXPECT_EQ(book.GetSheet(0), nullptr) << c.what;
  // A book left empty by a failed load must refuse to save, and must not create the target file.
  EXPECT_FALSE(book.Save(dir.filePath(QStringLiteral("out.xls")))) << c.what;
  EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("out.xls")))) << c.what;
}

// One instance per entry of LoadCases(). The count is taken when the suite is registered.
INSTANTIATE_TEST_SUITE_P(Files, WorkbookLoadErrorsTest, ::testing::Range(0, static_cast<int>(LoadCases().size())));

// A file that cannot be opened is named with the reason in Korean, never in Qt's English.
TEST(WorkbookLoadErrors, TheMessageNamesTheFileAndWhyItCannotBeOpened) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A real directory, so that loading its path fails with the folder reason rather than the
  // missing-file one.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("a folder")));
  const struct {
    QString path, reason;
  } cases[] = {
      {dir.filePath(QStringLiteral("f014.dll")), QStringLiteral("파일이 없습니다")},
      {dir.filePath(QStringLiteral("gone/f014.dll")), QStringLiteral("폴더가 없습니다")},
      {dir.filePath(QStringLiteral("a folder")), QStringLiteral("파일이 아니라 폴더입니다")},
  };
  for (const auto& c : cases) {
    xls::Book book;
    EXPECT_FALSE(book.Load(c.path));
    // The message is the fixed prefix, then the path given to Load, then the reason in
    // parentheses.
    EXPECT_EQ(book.ErrorMessage(), QStringLiteral("파일을 열 수 없습니다: %1 (%2)").arg(c.path, c.reason));
  }
}

class WorkbookEditErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(book_.Load(test::TemplatePath())) << book_.ErrorMessage().toStdString();
    // Sheet 1 of the template. The cases below rely on its layout: A23:A24 merged, A1 empty, and
    // rows 45 and 50 of equal height.
    sheet_ = book_.GetSheet(1);
  }
  xls::Book book_;
  xls::Sheet* sheet_ = nullptr;
};

TEST_F(WorkbookEditErrorsTest, WhatTheFormatCannotHoldIsRefusedAndLeavesTheSheetAsItWas) {
  xls::Book other;
  ASSERT_TRUE(other.Load(test::TemplatePath()));
  // A format of a second book loaded from the same template, so only its owner differs from the
  // sheet's own formats.
  xls::Format* foreign = other.FormatAt(15);
  struct Case {
    const char* what;
    std::function<bool()> edit;
  };
  // The bounds follow BIFF8: rows 0 to 65535, columns 0 to 255, text up to 32767 characters, rows
  // up to 409.6 points, and fill patterns 0 to 18.
  const Case cases[] = {
      {"row past the last", [&] { return sheet_->WriteText(65536, 0, QStringLiteral("x")); }},
      {"column past the last", [&] { return sheet_->WriteText(0, 256, QStringLiteral("x")); }},
      {"negative row", [&] { return sheet_->WriteText(-1, 0, QStringLiteral("x")); }},
      {"text too long", [&] { return sheet_->WriteText(0, 0, QString(32768, u'x')); }},
      {"format of another book", [&] { return sheet_->SetCellFormat(0, 0, foreign); }},
      {"no format", [&] { return sheet_->SetCellFormat(0, 0, nullptr); }},
      {"row height below zero", [&] { return sheet_->SetRow(50, -1.0); }},
      {"row height above 409.6 points", [&] { return sheet_->SetRow(50, 410.0); }},
      {"row format of another book", [&] { return sheet_->SetRow(50, 10.0, foreign); }},
      {"merge of one cell", [&] { return sheet_->Merge(50, 50, 1, 1); }},
      {"merge upside down", [&] { return sheet_->Merge(51, 50, 1, 1); }},
      {"merge over a merged range", [&] { return sheet_->Merge(23, 24, 0, 1); }},  // A23:A24 is merged
      {"fill pattern unknown", [&] { return book_.FormatAt(20)->SetFillPattern(19); }},
      {"colour past the palette", [&] { return book_.FormatAt(20)->SetPatternColour(128); }},
  };
  // Snapshots taken before the edits, so each refused edit can be shown to have changed nothing.
  const auto merges = sheet_->Merges();
  const QByteArray format20 = book_.FormatAt(20)->Bytes();
  for (const Case& c : cases) {
    EXPECT_FALSE(c.edit()) << c.what;
    EXPECT_FALSE(book_.ErrorMessage().isEmpty()) << c.what;
  }
  EXPECT_EQ(sheet_->Merges(), merges);
  EXPECT_EQ(sheet_->ReadText(0, 0), QString());
  // Row 50 is compared with row 45 rather than with a fixed height, so a refused SetRow must leave
  // row 50 at what the template gives.
  EXPECT_DOUBLE_EQ(sheet_->RowHeight(50), sheet_->RowHeight(45));
  EXPECT_EQ(book_.FormatAt(20)->Bytes(), format20);
  // Copying a format from another book is refused as well.
  EXPECT_EQ(book_.AddFormat(foreign), nullptr);
}

TEST_F(WorkbookEditErrorsTest, TheSameMergeTwiceIsOneRange) {
  const auto before = sheet_->Merges().size();
  EXPECT_TRUE(sheet_->Merge(40, 41, 0, 0));
  // Merging a range that already exists succeeds again but adds no second entry.
  EXPECT_TRUE(sheet_->Merge(40, 41, 0, 0));
  EXPECT_EQ(sheet_->Merges().size(), before + 1);
}

class WorkbookSaveErrorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = dir_.filePath(QStringLiteral("old.xls"));
    test::WriteAll(path_, old_);
    ASSERT_TRUE(book_.Load(test::TemplatePath())) << book_.ErrorMessage().toStdString();
    // An edit, so Save has a changed workbook to write.
    ASSERT_TRUE(book_.GetSheet(3)->WriteText(1, 0, QStringLiteral("새 자료")));
  }
  // The old bytes must be unchanged, and the folder, hidden files included, must hold only
  // old.xls: no temporary or partial file may be left behind.
  void ExpectOldFileAlone() {
    EXPECT_EQ(test::ReadAll(path_), old_);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xls")});
  }

  QTemporaryDir dir_;
  QString path_;
  // Not a workbook, only bytes to compare after a failed save.
  const QByteArray old_ = QByteArray("the old workbook");
  xls::Book book_;
};

TEST_F(WorkbookSaveErrorsTest, AFolderThatDoesNotExistIsReported) {
  // The target folder does not exist, so Save must fail before touching anything in dir_.
  EXPECT_FALSE(book_.Save(dir_.filePath(QStringLiteral("missing/new.xls"))));
  EXPECT_FALSE(book_.ErrorMessage().isEmpty());
  ExpectOldFileAlone();
}

#if defined(Q_OS_UNIX)
TEST_F(WorkbookSaveErrorsTest, AWriteThatFailsMidwayKeepsTheOldFile) {
  // A file-size limit below the workbook's size makes the write fail part of the way through, as a
  // full disk would.
  bool saved_ok = true;
  {
    // The limit lasts only for this block, so reading old.xls back afterwards is not limited. 4096
    // bytes is below the size of the saved template.
    test_support::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.ok());
    // Saves over path_ itself, so a write cut off partway must leave the earlier contents in
    // place.
    saved_ok = book_.Save(path_);
  }

  EXPECT_FALSE(saved_ok);
  EXPECT_FALSE(book_.ErrorMessage().isEmpty());
  ExpectOldFileAlone();
}
#endif

}  // namespace
