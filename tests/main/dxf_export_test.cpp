// "DXF 저장": the save dialog it asks, what a cancel leaves, and the file it writes, read back with
// ezdxf.
#include "main/main_window.h"

#include "data/checks.h"
#include "tests/support/dxf_probe.h"
#include "frame/frame_paint_box.h"
#include "main_window_fixture.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <utility>

namespace main_window_test {
namespace {

using Kind = ui::RecordedMessage::Kind;

// Saves through the main window's DXF button into a temporary directory, with the file dialog
// answered from a queue.
class DxfExportTest : public MainWindowFixture {
 protected:
  // "DXF 저장" with the dialog answering `answer` (nullopt: cancelled).
  void Save(app::TF1& w, std::optional<QString> answer) {
    // The answer is queued before the click, so the dialog the click opens takes it; nullopt
    // answers as a cancel.
    dialogs.answers.push_back(std::move(answer));
    Click(w, "AdvGlowButton3");
  }

  // Plain files only, so the list holds exactly the names that saves have written.
  QStringList FilesInDir() const { return QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

  QTemporaryDir dir;
};

TEST_F(DxfExportTest, WithoutDataOnlyWarns) {
  auto w = Make();
  Save(*w, dir.filePath(QStringLiteral("plot.DXF")));
  // With no data the save stops at a warning, before any file dialog is asked.
  EXPECT_TRUE(dialogs.requests.empty());
  EXPECT_TRUE(FilesInDir().isEmpty());
  EXPECT_EQ(Boxes(), (std::vector<ui::RecordedMessage>{
                         {Kind::Warning, QStringLiteral("주의"), QStringLiteral("자료가 없습니다")}}));
}

TEST_F(DxfExportTest, TheDialogAsksBeforeReplacingAndACancelWritesNothing) {
  auto w = MakeWithSurvey(kExampleSurvey);
  Save(*w, std::nullopt);
  ASSERT_EQ(dialogs.requests.size(), 1u);
  const ui::FileDialogRequest& r = dialogs.requests[0];
  EXPECT_EQ(r.filter, QStringLiteral("DXF 파일(*.DXF)|*.DXF"));
  EXPECT_EQ(r.filterIndex, 1);
  EXPECT_EQ(r.defaultExtension, QStringLiteral("DXF"));
  EXPECT_TRUE(r.confirmOverwrite);
  EXPECT_TRUE(FilesInDir().isEmpty());
  EXPECT_TRUE(Boxes().empty());
}

// The names cover plain ASCII, Korean that the Korean code page holds, and characters it does not
// hold: each file is written under exactly the name chosen, and no other file appears.
TEST_F(DxfExportTest, WritesExactlyTheChosenFileWithPointsAndNamesButNoMarkers) {
  auto w = MakeWithSurvey(kExampleSurvey);
  int printable = 0;
  // The survey rows come in pairs starting at row 1; each pair that IsPrintablePair accepts counts
  // once, so printable is the number of points expected in the file.
  for (int i = 1; i < w->Document().Grid1.RowCount(); i += 2) printable += data::IsPrintablePair(w->Document().Grid1, i);
  ASSERT_GT(printable, 0);
  // Overlays must exist, or the later check that no markers reach the file would prove nothing.
  ASSERT_FALSE(w->PointView->Overlays().empty());

  const QString names[] = {QStringLiteral("plot.DXF"), QStringLiteral("도근점 성과.DXF"),
                           QStringLiteral("plot \u00E9 \u0D9E \U0001F600.DXF")};
  QStringList written;
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    // Cleared for each name, so Boxes holds only this save's confirmation.
    messages.messages.clear();
    const QString path = dir.filePath(name);
    Save(*w, path);
    written << name;
    written.sort();
    // Both lists are sorted because the directory listing order need not follow the order of the
    // saves.
    QStringList present = FilesInDir();
    present.sort();
    EXPECT_EQ(present, written);
    EXPECT_EQ(Boxes(), (std::vector<ui::RecordedMessage>{
                           {Kind::Confirmation, QStringLiteral("확인"), path + QStringLiteral("\n\nDXF 파일 생성 완료!")}}));

    const test::DxfProbeResult probe = test::ProbeDxf(path);
    // Without ezdxf the test ends here as skipped, and names after this one are not saved.
    if (probe.unavailable) GTEST_SKIP() << probe.why.toStdString();
    ASSERT_TRUE(probe.json) << probe.why.toStdString();
    EXPECT_TRUE((*probe.json)[QStringLiteral("errors")].toArray().isEmpty());
    std::map<std::pair<QString, QString>, int> kinds;  // (type, layer) -> count
    for (const auto& e : (*probe.json)[QStringLiteral("entities")].toArray()) {
      const auto o = e.toObject();
      ++kinds[{o[QStringLiteral("type")].toString(), o[QStringLiteral("layer")].toString()}];
    }
    // Exactly one POINT on _MeasPts and one TEXT on _PtNo for each printable pair: any other
    // entity type or layer, such as the overlay markers, makes the maps differ.
    const std::map<std::pair<QString, QString>, int> expected{
        {{QStringLiteral("POINT"), QStringLiteral("_MeasPts")}, printable},
        {{QStringLiteral("TEXT"), QStringLiteral("_PtNo")}, printable},
    };
    EXPECT_EQ(kinds, expected);
  }
}

}  // namespace
}  // namespace main_window_test
