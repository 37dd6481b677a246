// The headers of the cover and of both books filled from the input page with a surveyor's longest
// texts and printed through the program's own printing: every header text stands on the paper between
// the rules of its cell and clear of them, centred where its template centres it and as high as its
// template sets it. The rules come from the page templates, the texts' extents from the printed PDF.
#include "book_print_support.h"

#include "frame/frame_paint_box.h"
#include "main/input_page.h"
#include "main/table_cells.h"

#include <QLineEdit>

#include <cmath>
#include <limits>
#include <set>
#include <variant>

namespace main_window_test {
namespace {

const QString kLocation = QStringLiteral("경상북도 포항시 남구 구룡포읍 구룡포리 산123-45번지 외 12필지");
const QString kDistrict = QStringLiteral("구룡포1 지적재조사");
// What "기본자료 적용" makes of the two for both books.
const QString kDistrictName = kLocation + u' ' + kDistrict + QStringLiteral(" 지구");

// The fields of the input page as the surveyor fills them, each with a text too wide for its cell.
const std::vector<std::pair<const char*, QString>> kLongTexts{
    {"e1_01", kLocation},
    {"e2_06", QStringLiteral("구룡포 지적삼각보조점 보2986-12 (신설)")},
    {"e2_07", QStringLiteral("구룡포 지적도근점 도근2986-123 (재설치)")},
    {"e2_08", QStringLiteral("Hi-Taget V90 PLUS GNSS RTK Receiver (Base)")},
    {"e2_09", QStringLiteral("HTV90P 내장안테나(일련번호 1234567890)")},
    {"e2_10", QStringLiteral("Hi-Taget V90 PLUS GNSS RTK Receiver (Rover)")},
    {"e2_11", QStringLiteral("HTV90P 내장안테나(일련번호 0987654321)")},
    {"e3_007", QStringLiteral("구룡포 지적삼각보조점 보2986-12 (신설)")},
    {"e3_010", QStringLiteral("구룡포 지적삼각보조점 보2986-13 (기설)")},
    {"e3_013", QStringLiteral("구룡포 지적도근점 도근2986-123 (재설치)")},
    {"e3_016", QStringLiteral("구룡포 지적도근점 도근2986-124 (재설치)")},
};
// And the others, which fit.
const std::vector<std::pair<const char*, QString>> kFittingTexts{
    {"e1_02", kDistrict},          {"e1_03", QStringLiteral("홍길동")},
    {"e1_04", QStringLiteral("김검사")}, {"e2_05", QStringLiteral("세트 12-가")},
    {"e2_12", QStringLiteral("1.800")},  {"e2_13", QStringLiteral("1.750")},
    {"e2_14", QStringLiteral("15")},     {"e2_15", QStringLiteral("1초")},
    {"e3_004", QStringLiteral("중부원점(GRS80)")},
    {"e3_008", QStringLiteral("-0.012")}, {"e3_009", QStringLiteral("-0.025")},
    {"e3_011", QStringLiteral("0.008")},  {"e3_012", QStringLiteral("-0.019")},
    {"e3_014", QStringLiteral("0.011")},  {"e3_015", QStringLiteral("0.021")},
    {"e3_017", QStringLiteral("-0.004")}, {"e3_018", QStringLiteral("0.017")},
    {"e3_019", QStringLiteral("0.009")},  {"e3_020", QStringLiteral("0.020")},
};

// A page as printed: its template, the placeholders that stand in cells, and one of them whose text
// fits, which gives the printed height of a text per millimetre of its height.
struct PrintedPage {
  QString pdf;
  const frame::TframePaintBox* view;
  QString templateFile;
  QStringList cells;
  QString reference;
};

// The characters of a text but its blanks. The PDF reader parts words by the gaps it sees, and may
// give a blank it keeps inside a word as a control character.
QString Inked(const QString& text) {
  QString inked;
  for (QChar c : text) {
    if (c.unicode() > u' ') inked += c;
  }
  return inked;
}

// The words of the page that print `value` on one line about (x, y), the run nearest x, matched by
// their inked characters.
std::vector<Word> PrintedRun(const std::vector<Word>& words, const QString& value, double x, double y) {
  const QString wanted = Inked(value);
  std::vector<Word> best;
  double bestOff = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::vector<Word> run;
    QString printed;
    for (std::size_t k = i; k < words.size() && printed.size() < wanted.size(); ++k) {
      if (std::abs(words[k].middle - y) >= 1.0) break;
      run.push_back(words[k]);
      printed += Inked(words[k].text);
    }
    if (printed != wanted) continue;
    const double off = std::abs((run.front().left + run.back().right) / 2.0 - x);
    if (off < bestOff) {
      best = run;
      bestOff = off;
    }
  }
  return best;
}

// The words printed about the height y, for a message.
std::string LineAt(const std::vector<Word>& words, double y) {
  QString line;
  for (const Word& w : words) {
    if (std::abs(w.middle - y) < 1.0) line += QStringLiteral("[%1 %2..%3] ").arg(w.text).arg(w.left).arg(w.right);
  }
  return line.toStdString();
}

const cad::TextShape* Placeholder(const frame::TframePaintBox* view, const QString& layer) {
  for (const cad::Entity& e : view->GetCadImage()->Entities()) {
    if (e.layer != layer) continue;
    if (const auto* t = std::get_if<cad::TextShape>(&e.shape)) return t;
  }
  return nullptr;
}

class HeaderPrintFitTest : public BookPrintTest {};

TEST_F(HeaderPrintFitTest, LongHeaderTextsAreNarrowedIntoTheirCellsOnTheCoverAndBothBooks) {
  auto w = MakeWithSurvey(kSmallSurvey);
  app::InputPage& input = *w->InputPageWidget();
  for (const auto* texts : {&kLongTexts, &kFittingTexts}) {
    for (const auto& [field, text] : *texts) input.Edit(QString::fromLatin1(field))->setText(text);
  }
  Click(*w, "AdvGlowButton15");  // "기본자료 적용"
  ASSERT_EQ(input.Edit(QStringLiteral("e2_01"))->text(), kDistrictName);
  ASSERT_EQ(input.Edit(QStringLiteral("e3_002"))->text(), kDistrictName);
  messages.messages.clear();

  const QString cover = PrintBook(*w, "AdvGlowButton4");
  const QString observation = PrintBook(*w, "AdvGlowButton11");
  const QString result = PrintBook(*w, "AdvGlowButton9");
  ASSERT_TRUE(Boxes().empty()) << Boxes().front().text.toStdString();

  std::set<QString> narrowed{kDistrictName};
  for (const auto& [field, text] : kLongTexts) narrowed.insert(text);

  // Titles and page labels stand free on the page; every other placeholder stands in a cell.
  const std::vector<PrintedPage> pages{
      {cover, w->CoverView, QStringLiteral("f001.dll"), test::LayerRange(QStringLiteral("A"), 1, 8),
       QStringLiteral("A006")},
      {observation, w->ObservationView, QStringLiteral("f0021.dll"), test::LayerRange(QStringLiteral("B"), 1, 15),
       QStringLiteral("B004")},
      {result, w->ResultView, QStringLiteral("f0031.dll"), test::LayerRange(QStringLiteral("B"), 1, 20),
       QStringLiteral("B005")},
  };
  int narrowedSeen = 0;
  for (const PrintedPage& p : pages) {
    SCOPED_TRACE(p.templateFile.toStdString());
    const auto drawing = test::ReadPageTemplate(p.templateFile);
    ASSERT_TRUE(drawing);
    const std::vector<test::Rule> rules = test::RulesOf(*drawing);
    const std::vector<Word> words = WordsOfPage(p.pdf, 1);
    const cad::TextShape* reference = Placeholder(p.view, p.reference);
    ASSERT_TRUE(reference);
    const std::vector<Word> referenceRun =
        PrintedRun(words, reference->value, reference->alignment.x, reference->alignment.y);
    ASSERT_EQ(referenceRun.size(), 1u);
    const double printedPerMm = referenceRun.front().height / reference->height;

    for (const QString& layer : p.cells) {
      SCOPED_TRACE(layer.toStdString());
      const cad::TextShape* t = Placeholder(p.view, layer);
      ASSERT_TRUE(t);
      SCOPED_TRACE(t->value.toStdString());
      ASSERT_FALSE(t->value.trimmed().isEmpty());
      ASSERT_EQ(t->hAlign, cad::kAlignCenter);

      // On paper: between the rules, centred on the anchor, at the text's height.
      const std::vector<Word> run = PrintedRun(words, t->value, t->alignment.x, t->alignment.y);
      ASSERT_FALSE(run.empty()) << "not printed whole on one line; at its height: " << LineAt(words, t->alignment.y);
      for (const Word& word : run) {
        ExpectClearOfTheRules(rules, word);
        EXPECT_NEAR(word.height, printedPerMm * t->height, 0.02);
      }
      EXPECT_NEAR((run.front().left + run.back().right) / 2.0, t->alignment.x, 0.1);

      // In the drawing: narrowed only where it does not fit.
      if (narrowed.count(t->value) > 0) {
        ++narrowedSeen;
        EXPECT_LT(t->widthFactor, 1.0);
        EXPECT_GE(t->widthFactor, app::TableRules::kLeastWidthFactor);
      } else {
        EXPECT_EQ(t->widthFactor, 1.0);
      }
    }
  }
  // The location on the cover, the district name, two stations, two receivers and two antennas in the
  // observation record, the district name and four known points in the result book.
  EXPECT_EQ(narrowedSeen, 1 + 7 + 5);
}

}  // namespace
}  // namespace main_window_test
