// The pages of both books built from the templates the program ships beside its executable: every
// placeholder the builders write is there to take its text, and each page gets its whole table.
#include "book_pages_support.h"

#include <QFileInfo>

namespace book_pages_test {
namespace {

// Builds a shown window over the templates in APP_DIR with both books filled, then gives every
// header text a label carrying its index, so a text landing on the wrong placeholder shows a
// mismatched number.
class ShippedTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp stops at the first missing template, before any window is built.
    for (const char* name : {"f0021.dll", "f0022.dll", "f0031.dll", "f0032.dll"}) {
      ASSERT_TRUE(QFileInfo::exists(QDir(QStringLiteral(APP_DIR)).filePath(QString::fromLatin1(name))))
          << name << " is written by the page_templates target";
    }
    w = std::make_unique<app::TF1>(app::Ports{messages, dialogs, shell, clock}, QStringLiteral(APP_DIR), QStringList());
    w->show();
    QApplication::processEvents();
    data::SurveyDocument& doc = w->Document();
    FillBothBooks(doc);
    for (int i = 0; i < data::DiF02::kTextCount; ++i) doc.ObservationHeader.Text[i] = QStringLiteral("관측 %1").arg(i);
    for (int i = 0; i < data::DiF03::kTextCount; ++i) doc.ResultHeader.Text[i] = QStringLiteral("결과 %1").arg(i);
  }

  // Gives the value of the first text on the layer, or "(none)" when the layer holds no text,
  // which the tests use to show a placeholder was left empty.
  static QString FirstText(const frame::TframePaintBox* view, const QString& layer) {
    for (const auto& e : view->GetCadImage()->Entities()) {
      if (e.layer != layer) continue;
      if (const auto* t = std::get_if<cad::TextShape>(&e.shape)) return t->value;
    }
    return QStringLiteral("(none)");
  }

  static int CountTexts(const frame::TframePaintBox* view, const QString& layer) {
    int n = 0;
    // The bool adds 0 or 1 for each entity that is a text on the layer.
    for (const auto& e : view->GetCadImage()->Entities()) n += e.layer == layer && std::holds_alternative<cad::TextShape>(e.shape);
    return n;
  }

  ui::RecordingMessagePort messages;
  ui::ScriptedFileDialogs dialogs;
  ui::RecordingShell shell;
  ui::FixedClock clock{45500.25};
  std::unique_ptr<app::TF1> w;
};

TEST_F(ShippedTemplatesTest, ObservationRecordPagesTakeTheirHeaderLabelAndTable) {
  const data::SurveyDocument& doc = w->Document();
  // 11 + 22 + 7 = 40.
  const int pairsOnPage[] = {11, 22, 7};  // 40 pairs
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    w->ShowObservationPage(page);
    ASSERT_EQ(doc.ObservationHeader.PageIndex, page);
    const frame::TframePaintBox* view = w->ObservationView;
    for (int i = 0; i < data::DiF02::kTextCount; ++i) {
      // The index is padded to three digits, so i = 7 gives "B007".
      const QString layer = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
      if (page == 1) {
        EXPECT_EQ(FirstText(view, layer), doc.ObservationHeader.Text[i]) << layer.toStdString();
      } else {
        EXPECT_EQ(FirstText(view, layer), QStringLiteral("(none)")) << layer.toStdString();
      }
    }
    // The page number layer reads page over total, e.g. "2/3".
    EXPECT_EQ(FirstText(view, QStringLiteral("P040")), QStringLiteral("%1/3").arg(page));
    // Each pair writes 19 texts on C020, so page 2 expects 19 * 22 = 418.
    EXPECT_EQ(CountTexts(view, QStringLiteral("C020")), 19 * pairsOnPage[page - 1]);
  }
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ShippedTemplatesTest, ResultBookPagesTakeTheirHeaderLabelAndTable) {
  const data::SurveyDocument& doc = w->Document();
  // 17 + 34 + 9 = 60.
  const int rowsOnPage[] = {17, 34, 9};  // 60 points
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    w->ShowResultPage(page);
    ASSERT_EQ(doc.ResultHeader.PageIndex, page);
    const frame::TframePaintBox* view = w->ResultView;
    for (int i = 0; i < data::DiF03::kTextCount; ++i) {
      const QString layer = QStringLiteral("B%1").arg(i, 3, 10, QLatin1Char('0'));
      EXPECT_EQ(FirstText(view, layer), page == 1 ? doc.ResultHeader.Text[i] : QStringLiteral("(none)"))
          << layer.toStdString();
    }
    // After the first page, C000 repeats header text 0. Page 1 has none there.
    EXPECT_EQ(FirstText(view, QStringLiteral("C000")), page == 1 ? QStringLiteral("(none)") : doc.ResultHeader.Text[0]);
    EXPECT_EQ(FirstText(view, QStringLiteral("P040")), QStringLiteral("%1/3").arg(page));
    // Each point writes 9 texts on C030, so page 2 expects 9 * 34 = 306.
    EXPECT_EQ(CountTexts(view, QStringLiteral("C030")), 9 * rowsOnPage[page - 1]);
  }
  // Showing all three pages must not raise a single message.
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace book_pages_test
