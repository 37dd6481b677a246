// The headers of the cover and of both books filled from the input page with a surveyor's longest
// texts and printed through the program's own printing: every header text stands on the paper between
// the rules of its cell and clear of them, centred where its template centres it and as high as its
// template sets it. The rules come from the page templates, the texts' extents from the printed PDF.
#include "book_print_support.h"

#include "frame/frame_paint_box.h"
#include "main/input_page.h"
#include "main/table_cells.h"
#include "platform/cad/text_metrics.h"

#include <QLineEdit>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <ostream>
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
// their inked characters. Where a text of the form follows the value closely, the reader may make one
// word of the value's end and that text: then `followedBy` is that text.
std::vector<Word> PrintedRun(const std::vector<Word>& words, const QString& value, double x, double y,
                             const QString& followedBy = QString()) {
  const QString wanted = Inked(value + followedBy);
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
    if (run.empty() || printed != wanted) continue;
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

// What surveyors really type: a crew of seven as the surveyor (the observer of both books too), an
// office and a name as the inspector, and a location listing several lots whose district name runs to
// about 120 characters.
const QString kCrew = QStringLiteral("남궁민수, 선우용녀, 황보석, 제갈공명, 김철수, 이영희, 박민준 등");
const QString kInspector = QStringLiteral("한국국토정보공사 포항지사 지적재조사부 선우용녀");
const QString kLots = QStringLiteral("경상북도 포항시 남구 구룡포읍 구룡포리 산123-45, 234-5, 234-6, "
                                     "345-1, 345-2, 345-3번지 외 128필지 일원 (구룡포항 배후지역)");
const QString kProject = QStringLiteral("구룡포1-2 지적재조사(2024년도 1차 사업)");
const QString kLongDistrictName = kLots + u' ' + kProject + QStringLiteral(" 지구");
// The stations and instruments, short, for a page with every header cell filled.
const std::vector<std::pair<const char*, QString>> kShortStations{
    {"e2_06", QStringLiteral("보2986-12")}, {"e2_07", QStringLiteral("도근123")},
    {"e2_08", QStringLiteral("V90 기준국")}, {"e2_09", QStringLiteral("HTV90P")},
    {"e2_10", QStringLiteral("V90 이동국")}, {"e2_11", QStringLiteral("HTV90P")},
    {"e3_007", QStringLiteral("보2986-12")}, {"e3_010", QStringLiteral("보2986-13")},
    {"e3_013", QStringLiteral("도근123")},   {"e3_016", QStringLiteral("도근124")},
};

// The page of a printed PDF as a grey picture of `dpi`.
QImage PrintedPicture(const QString& pdf, int page, int dpi, const QString& prefix) {
  const QString n = QString::number(page);
  const bool drawn = frame::test::RunTool(frame::test::kPdfToPpm,
                                          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                           QStringLiteral("-png"), QStringLiteral("-f"), n, QStringLiteral("-l"), n,
                                           QStringLiteral("-singlefile"), pdf, prefix})
                         .has_value();
  QImage image = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
  EXPECT_TRUE(drawn && !image.isNull()) << "page " << page << " of " << pdf.toStdString() << " not drawn";
  return image;
}

constexpr int kPictureDpi = 300;
constexpr double kPixelsPerMm = kPictureDpi / 25.4;
bool InkAt(const QImage& image, int x, int y) { return image.constScanLine(y)[x] < 160; }

// Whether two printed words overlap: their boxes share some height and some width.
bool Overprints(const Word& a, const Word& b) {
  const bool acrossLines = std::abs(a.middle - b.middle) >= (a.height + b.height) / 2.0;
  return !acrossLines && a.left < b.right && b.left < a.right;
}

bool SameWord(const Word& a, const Word& b) { return a.left == b.left && a.middle == b.middle && a.text == b.text; }

// Expects the words of `run` to overprint no other word of the page: the form's texts, the other
// header texts and the table.
void ExpectOverprintsNothing(const std::vector<Word>& words, const std::vector<Word>& run) {
  for (const Word& mine : run) {
    for (const Word& other : words) {
      const bool ours = std::any_of(run.begin(), run.end(), [&other](const Word& w) { return SameWord(w, other); });
      if (ours) continue;
      EXPECT_FALSE(Overprints(mine, other)) << "\"" << mine.text.toStdString() << "\" (" << mine.left << ".."
                                            << mine.right << ") overprints \"" << other.text.toStdString() << "\" ("
                                            << other.left << ".." << other.right << ") at y " << other.middle;
    }
  }
}

// The long rules of a printed page, found on its picture: the pixel columns that hold a vertical run of
// ink at least 12 mm long, and the rows that hold a horizontal one. Texts make no such runs.
struct PrintedRules {
  std::vector<int> columns, rows;
  bool operator==(const PrintedRules&) const = default;
};

void PrintTo(const PrintedRules& rules, std::ostream* out) {
  *out << "columns";
  for (int x : rules.columns) *out << ' ' << x;
  *out << ", rows";
  for (int y : rules.rows) *out << ' ' << y;
}

PrintedRules RulesOfPicture(const QImage& image) {
  const int longest = qRound(12.0 * kPixelsPerMm);
  PrintedRules rules;
  for (int x = 0; x < image.width(); ++x) {
    int run = 0, most = 0;
    for (int y = 0; y < image.height(); ++y) most = std::max(most, run = InkAt(image, x, y) ? run + 1 : 0);
    if (most >= longest) rules.columns.push_back(x);
  }
  for (int y = 0; y < image.height(); ++y) {
    int run = 0, most = 0;
    for (int x = 0; x < image.width(); ++x) most = std::max(most, run = InkAt(image, x, y) ? run + 1 : 0);
    if (most >= longest) rules.rows.push_back(y);
  }
  return rules;
}

// Expects the picture `printed` to show, about every text of the form (the template's texts but its
// placeholders), the very ink that `reference` shows there: no header text has reached into it.
void ExpectTheFormsTextsAsInTheReference(const cad::Drawing& form, const QStringList& placeholders,
                                         const QImage& printed, const QImage& reference) {
  ASSERT_EQ(printed.size(), reference.size());
  std::set<QString> skipped;
  for (const cad::Entity& e : form.Entities()) {
    const auto* t = std::get_if<cad::TextShape>(&e.shape);
    if (!t || (placeholders.contains(e.layer) && skipped.insert(e.layer).second)) continue;
    const auto ink = cad::TextInk(form, *t);
    if (!ink) continue;
    // Its ink and a tenth of a millimetre about it, in pixels from the sheet's top left corner.
    constexpr double kAbout = 0.1;
    const int left = static_cast<int>(std::floor((ink->Left - kAbout) * kPixelsPerMm));
    const int right = static_cast<int>(std::ceil((ink->Right + kAbout) * kPixelsPerMm));
    const int top = static_cast<int>(std::floor((kPrintedSheetHeight - ink->Top - kAbout) * kPixelsPerMm));
    const int bottom = static_cast<int>(std::ceil((kPrintedSheetHeight - ink->Bottom + kAbout) * kPixelsPerMm));
    int changed = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, printed.height() - 1); ++y) {
      for (int x = std::max(0, left); x <= std::min(right, printed.width() - 1); ++x) {
        changed += InkAt(printed, x, y) != InkAt(reference, x, y);
      }
    }
    EXPECT_EQ(changed, 0) << "about \"" << t->value.toStdString() << "\" at x " << ink->Left << ".." << ink->Right
                          << ", y " << ink->Bottom << ".." << ink->Top;
  }
}

int PagesOf(const QString& pdf) { return frame::test::ReadPdfInfo(pdf).value_or(frame::test::PdfInfo{}).pages; }

// Typed into the input page and applied, the longest headers are narrowed, and lowered where even the
// least readable width is too wide, so that on the printed cover and in both printed books every
// header text stands in its cell clear of the rules and of the form's own texts (the seal beside the
// surveyor and the inspector), and every page is printed with its rules where a print with short
// headers has them.
TEST_F(HeaderPrintFitTest, TheLongestHeadersStayInTheirCellsClearOfTheFormOnEveryPrintedPage) {
  auto w = MakeWithSurvey(kExampleSurvey);
  app::InputPage& input = *w->InputPageWidget();
  const auto type = [&input](const std::vector<std::pair<const char*, QString>>& texts) {
    for (const auto& [field, text] : texts) input.Edit(QString::fromLatin1(field))->setText(text);
  };
  const char* const kPrints[] = {"AdvGlowButton4", "AdvGlowButton11", "AdvGlowButton9"};
  const auto applyAndPrint = [&](const QString& print) {
    Click(*w, "AdvGlowButton15");  // "기본자료 적용"
    messages.messages.clear();
    std::vector<QString> pdfs;
    for (const char* button : kPrints) pdfs.push_back(PrintBook(*w, button, print));
    return pdfs;
  };

  // Every header filled with a text that fits, then the long ones typed over four of them.
  type(kFittingTexts);
  type(kShortStations);
  const std::vector<QString> shortPrint = applyAndPrint(QStringLiteral("short"));
  type({{"e1_01", kLots}, {"e1_02", kProject}, {"e1_03", kCrew}, {"e1_04", kInspector}});
  const std::vector<QString> longPrint = applyAndPrint(QStringLiteral("long"));
  ASSERT_TRUE(Boxes().empty()) << Boxes().front().text.toStdString();
  ASSERT_EQ(input.Edit(QStringLiteral("e2_01"))->text(), kLongDistrictName);
  ASSERT_EQ(input.Edit(QStringLiteral("e2_04"))->text(), kCrew);
  ASSERT_EQ(input.Edit(QStringLiteral("e3_005"))->text(), kCrew);
  ASSERT_GE(kLongDistrictName.size(), 115);

  // The header texts of the cover and of the first pages, which the frames hold again after printing.
  struct HeaderPage {
    std::size_t print;
    const frame::TframePaintBox* view;
    QString templateFile;
    QStringList cells;  // the placeholders in cells; the title and the page label stand free
    QStringList free;
  };
  const std::vector<HeaderPage> pages{
      {0, w->CoverView, QStringLiteral("f001.dll"), test::LayerRange(QStringLiteral("A"), 1, 8), {}},
      {1, w->ObservationView, QStringLiteral("f0021.dll"), test::LayerRange(QStringLiteral("B"), 1, 15),
       {QStringLiteral("B000"), QStringLiteral("P040")}},
      {2, w->ResultView, QStringLiteral("f0031.dll"), test::LayerRange(QStringLiteral("B"), 1, 20),
       {QStringLiteral("B000"), QStringLiteral("P040")}},
  };
  // The seal the form prints beside the surveyor's and the inspector's name, which the names come
  // close to.
  const std::map<QString, QString> sealed{{QStringLiteral("A006"), QStringLiteral("(인)")},
                                          {QStringLiteral("A008"), QStringLiteral("(인)")}};
  for (const HeaderPage& p : pages) {
    SCOPED_TRACE(p.templateFile.toStdString());
    const auto drawing = test::ReadPageTemplate(p.templateFile);
    ASSERT_TRUE(drawing);
    const std::vector<test::Rule> rules = test::RulesOf(*drawing);
    const std::vector<Word> words = WordsOfPage(longPrint[p.print], 1);
    for (const QString& layer : p.cells + p.free) {
      SCOPED_TRACE(layer.toStdString());
      const cad::TextShape* t = Placeholder(p.view, layer);
      ASSERT_TRUE(t);
      SCOPED_TRACE(t->value.toStdString());
      ASSERT_FALSE(t->value.trimmed().isEmpty());
      EXPECT_GE(t->widthFactor, app::TableRules::kLeastWidthFactor);
      std::vector<Word> run = PrintedRun(words, t->value, t->alignment.x, t->alignment.y);
      const auto seal = sealed.find(layer);
      if (run.empty() && seal != sealed.end()) {
        run = PrintedRun(words, t->value, t->alignment.x, t->alignment.y, seal->second);
      }
      ASSERT_FALSE(run.empty()) << "not printed whole on one line; at its height: " << LineAt(words, t->alignment.y);
      if (p.cells.contains(layer)) {
        for (const Word& word : run) ExpectClearOfTheRules(rules, word);
      }
      ExpectOverprintsNothing(words, run);
    }
    // On the picture of the page, the form's own texts are printed as with short headers.
    const QString prefix = dir.filePath(QStringLiteral("header%1-").arg(p.print));
    ExpectTheFormsTextsAsInTheReference(
        *drawing, p.cells + p.free, PrintedPicture(longPrint[p.print], 1, kPictureDpi, prefix + QStringLiteral("long")),
        PrintedPicture(shortPrint[p.print], 1, kPictureDpi, prefix + QStringLiteral("short")));
  }

  // How they were set: the crew narrowed in the observation record and, its cell 1.6 mm narrower,
  // lowered in the result book; the district name lowered in both books, the location narrowed on the
  // cover and the inspector narrowed short of the seal.
  struct Set {
    const frame::TframePaintBox* view;
    const char* layer;
    bool lowered;
  };
  for (const Set& s : {Set{w->ObservationView, "B004", false}, Set{w->ResultView, "B005", true},
                       Set{w->ObservationView, "B001", true}, Set{w->ResultView, "B002", true},
                       Set{w->CoverView, "A003", false}, Set{w->CoverView, "A008", false}}) {
    const cad::TextShape* t = Placeholder(s.view, QString::fromLatin1(s.layer));
    ASSERT_TRUE(t) << s.layer;
    EXPECT_LT(t->widthFactor, 1.0) << s.layer;
    const double templateHeight = s.view == w->CoverView ? 3.5 : 3.0;
    if (s.lowered) {
      EXPECT_EQ(t->widthFactor, app::TableRules::kLeastWidthFactor) << s.layer;
      EXPECT_LT(t->height, templateHeight) << s.layer;
    } else {
      EXPECT_GT(t->widthFactor, app::TableRules::kLeastWidthFactor) << s.layer;
      EXPECT_EQ(t->height, templateHeight) << s.layer;
    }
  }

  // Every page of the cover and of both books has its rules where the print with short headers has
  // them: nothing on a page reaches beyond it, so no page moves or is stretched.
  for (std::size_t book = 0; book < longPrint.size(); ++book) {
    SCOPED_TRACE(kPrints[book]);
    const int count = PagesOf(longPrint[book]);
    EXPECT_EQ(count, PagesOf(shortPrint[book]));
    if (book > 0) {
      EXPECT_GE(count, 2);  // the books have further pages, built after the first
    }
    for (int page = 1; page <= count; ++page) {
      SCOPED_TRACE(page);
      const QString prefix = dir.filePath(QStringLiteral("%1-%2-").arg(book).arg(page));
      const PrintedRules shortRules =
          RulesOfPicture(PrintedPicture(shortPrint[book], page, kPictureDpi, prefix + QStringLiteral("short")));
      const PrintedRules longRules =
          RulesOfPicture(PrintedPicture(longPrint[book], page, kPictureDpi, prefix + QStringLiteral("long")));
      EXPECT_GT(shortRules.columns.size(), 4u);
      EXPECT_GT(shortRules.rows.size(), 4u);
      EXPECT_EQ(longRules, shortRules);
    }
  }
}

}  // namespace
}  // namespace main_window_test
