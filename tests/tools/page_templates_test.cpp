// The page templates as the program meets them: read from beside the executable, one replaceable
// text on each placeholder layer, extents that are exactly the A4 sheet, and rules that frame every
// text the page builders write, with the faces the texts are printed in.
#include "page_sheet.h"

#include "platform/cad/drawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

// The two book titles, used both as the value the template must already hold and as the name each
// page must show.
const QString kObservationTitle = QStringLiteral("실시간 이동측량 관측기록부");
const QString kResultTitle = QStringLiteral("실시간 이동측량 결과부");

// One template and what it must hold: each layer in placeholders has one centred text, and the
// table layer has nothing.
struct PageCase {
  QString file;
  QStringList placeholders;
  QString titleLayer;  // the placeholder that already holds the book's title
  // Expected value on titleLayer. f001 and f0022 leave both empty, and then every placeholder must
  // be an empty text.
  QString title;
  QString tableLayer;  // filled by the page builder, so empty in the template
};

// The five page templates, in the same order as the ezdxf test's list.
std::vector<PageCase> Pages() {
  return {
      {QStringLiteral("f001.dll"), LayerRange(QStringLiteral("A"), 1, 8), {}, {}, {}},
      {QStringLiteral("f0021.dll"), LayerRange(QStringLiteral("B"), 0, 15) << QStringLiteral("P040"),
       QStringLiteral("B000"), kObservationTitle, QStringLiteral("C020")},
      {QStringLiteral("f0022.dll"), {QStringLiteral("P040")}, {}, {}, QStringLiteral("C020")},
      {QStringLiteral("f0031.dll"), LayerRange(QStringLiteral("B"), 0, 20) << QStringLiteral("P040"),
       QStringLiteral("B000"), kResultTitle, QStringLiteral("C030")},
      {QStringLiteral("f0032.dll"), {QStringLiteral("C000"), QStringLiteral("P040")}, QStringLiteral("C000"),
       kResultTitle, QStringLiteral("C030")},
  };
}

// The pointers point into d's entity storage, so they are valid only while d lives and is not
// changed.
std::vector<const cad::Entity*> OnLayer(const cad::Drawing& d, const QString& layer) {
  std::vector<const cad::Entity*> found;
  for (const cad::Entity& e : d.Entities()) {
    if (e.layer == layer) found.push_back(&e);
  }
  return found;
}

TEST(PageTemplates, EachPlaceholderLayerHoldsOneCentredTextAndTheTableLayerNothing) {
  for (const PageCase& page : Pages()) {
    SCOPED_TRACE(page.file.toStdString());
    const auto d = ReadPageTemplate(page.file);
    ASSERT_TRUE(d) << "missing beside the executable";
    for (const QString& layer : page.placeholders) {
      SCOPED_TRACE(layer.toStdString());
      const auto found = OnLayer(*d, layer);
      // Exactly one entity, whatever its kind; the next check then requires it to be a text.
      ASSERT_EQ(found.size(), 1u);
      const auto* text = std::get_if<cad::TextShape>(&found.front()->shape);
      ASSERT_TRUE(text) << "the placeholder is no text";
      EXPECT_EQ(text->hAlign, cad::kAlignCenter);
      EXPECT_EQ(text->vAlign, cad::kAlignVMiddle);
      // The unfilled page shows its title and blank entries.
      EXPECT_EQ(text->value, layer == page.titleLayer ? page.title : QString());
    }
    // f001 has no table, so its empty tableLayer skips this check.
    if (!page.tableLayer.isEmpty()) {
      EXPECT_TRUE(OnLayer(*d, page.tableLayer).empty());
    }
  }
}

TEST(PageTemplates, ExtentsAreExactlyTheSheetAndTheDrawingStaysWellInside) {
  for (const PageCase& page : Pages()) {
    SCOPED_TRACE(page.file.toStdString());
    const auto d = ReadPageTemplate(page.file);
    ASSERT_TRUE(d);
    // The extents must be the 210 x 297 mm sheet exactly. This holds only if the outline on SHEET
    // is the outermost geometry.
    EXPECT_EQ(d->ComputeExtents(), (cad::Extents{0.0, 297.0, 210.0, 0.0}));

    // The outline that gives the extents is never drawn, neither on screen nor on paper.
    const int sheet = d->FindLayer(u"SHEET");
    ASSERT_GE(sheet, 0);
    // A negative layer colour is the DXF way to switch a layer off. FormSheet gives SHEET a
    // negated black, so the outline counts for the extents but never appears.
    EXPECT_LT(d->Layers()[static_cast<std::size_t>(sheet)].color, 0);
    for (const cad::Entity& e : d->Entities()) {
      // The outline itself lies on the sheet edge, so it is left out of the margin check.
      if (e.layer == QLatin1String("SHEET")) continue;
      const auto box = cad::EntityExtents(e);
      // Entities for which EntityExtents yields no box have nothing to measure and are passed
      // over.
      if (!box) continue;
      // Everything else must keep a 10 mm margin: x from 10 to 200 and y from 10 to 287, bounds
      // included.
      EXPECT_TRUE(box->Left >= 10.0 && box->Right <= 200.0 && box->Bottom >= 10.0 && box->Top <= 287.0)
          << e.layer.toStdString() << " reaches " << box->Left << ".." << box->Right << " x " << box->Bottom
          << ".." << box->Top;
    }
  }
}

TEST(PageTemplates, EveryTextIsSetInAFaceOfTheFormsAndEachPageNamesItsBook) {
  struct Named {
    QString file;
    QString layer;
    QString text;
  };
  const Named kNames[] = {
      {QStringLiteral("f001.dll"), QStringLiteral("LABEL"), QStringLiteral("지적위성측량부")},
      {QStringLiteral("f0021.dll"), QStringLiteral("B000"), kObservationTitle},
      {QStringLiteral("f0022.dll"), QStringLiteral("LABEL"), kObservationTitle},
      {QStringLiteral("f0031.dll"), QStringLiteral("B000"), kResultTitle},
      {QStringLiteral("f0032.dll"), QStringLiteral("C000"), kResultTitle},
  };
  for (const Named& named : kNames) {
    SCOPED_TRACE(named.file.toStdString());
    const auto d = ReadPageTemplate(named.file);
    ASSERT_TRUE(d);
    bool found = false;
    for (const cad::Entity& e : d->Entities()) {
      const auto* t = std::get_if<cad::TextShape>(&e.shape);
      if (!t) continue;
      // A negative style would index Styles() out of range, so a text without a style stops this
      // page at once.
      ASSERT_GE(t->style, 0) << t->value.toStdString();
      const QString face = d->Styles()[static_cast<std::size_t>(t->style)].fontName;
      // Only the two faces FormSheet's styles carry are allowed.
      EXPECT_TRUE(face == u"굴림" || face == u"돋움") << face.toStdString();
      // found only accumulates, so the loop keeps running and checks the face of every text even
      // after the book's name has been seen.
      found = found || (e.layer == named.layer && t->value == named.text);
    }
    EXPECT_TRUE(found) << named.text.toStdString();
  }
}

// Where the page builders write the table: the x of each column and its alignment, and the y of
// the lines, in millimetres on the page.
struct Column {
  // Reference x of the cell; with align it tells PageText which point of the text sits there.
  double x;
  std::uint8_t align;
  QString sample;  // as wide as the column's texts get
};

// One line of the table: the y every one of its cells is written at, and those cells.
struct TableLine {
  double y;
  std::vector<Column> cells;
};

// Every cell of the lines stands clear of the rules in a closed cell, and the line after the last
// finds none: the page rules as many lines as it holds.
void ExpectTable(const QString& file, const std::vector<TableLine>& lines, const TableLine& beyond, double height) {
  // Every cell is measured in Dotum at the given height. height is 2.5 for the observation pages
  // and 2.0 for the result pages.
  SCOPED_TRACE(file.toStdString());
  const auto d = ReadPageTemplate(file);
  ASSERT_TRUE(d);
  const std::vector<Rule> rules = RulesOf(*d);
  // Builds the text the way a page builder would, measures its ink into the caller's box for the
  // message, and asks CellFault whether it lies in a closed cell clear of the rules. An empty
  // string means it fits.
  auto fault = [&](const Column& c, double y, Box& ink) {
    ink = InkOf(*d, PageText(*d, c.sample, c.x, y, height, c.align, QStringLiteral("돋움")));
    return CellFault(rules, ink, true);
  };
  Box ink;
  for (const TableLine& line : lines) {
    for (const Column& c : line.cells) {
      const QString why = fault(c, line.y, ink);
      EXPECT_TRUE(why.isEmpty()) << c.sample.toStdString() << " at (" << c.x << ", " << line.y << "), "
                                 << Describe(ink).toStdString() << ": " << why.toStdString();
    }
  }
  // The reverse check: every cell of the line past the end must fault, which proves the rules stop
  // after the last line.
  for (const Column& c : beyond.cells) {
    EXPECT_FALSE(fault(c, beyond.y, ink).isEmpty()) << "a ruled cell at y " << beyond.y << " beyond the last line";
  }
}

// On the observation pages each pair is a name line plus two session lines. The name sits just
// below the first session line, and the second session line sits half a step lower.
TEST(PageTemplates, ObservationTableCellsFallBetweenTheRulesAndTheTableEndsWithTheLastPair) {
  const Column kName{31.8707, cad::kAlignCenter, QStringLiteral("GPS-101")};
  const std::vector<Column> kSession{
      {43.6476, cad::kAlignCenter, QStringLiteral("2")},        {56.4342, cad::kAlignCenter, QStringLiteral("23:59:58")},
      {73.1141, cad::kAlignCenter, QStringLiteral("00:00:00")}, {89.6337, cad::kAlignCenter, QStringLiteral("0.012")},
      {104.7686, cad::kAlignCenter, QStringLiteral("0.025")},   {122.2616, cad::kAlignCenter, QStringLiteral("1.800")},
      {140.2993, cad::kAlignCenter, QStringLiteral("1.900")},   {155.659, cad::kAlignCenter, QStringLiteral("12")},
      {174.1989, cad::kAlignCenter, QStringLiteral("15")},
  };
  struct Page {
    QString file;
    double firstSessionLine;
    double nameBelowSession;
    int pairs;
  };
  const Page kPages[] = {
      {QStringLiteral("f0021.dll"), 134.7091, 1.7127, 11},
      {QStringLiteral("f0022.dll"), 246.5866, 2.5427, 22},
  };
  // Pitch between pairs, downwards. Half of it, -5.08535, places the second session line.
  constexpr double kStep = -10.1707;
  for (const Page& page : kPages) {
    std::vector<TableLine> lines;
    for (int k = 0; k < page.pairs; ++k) {
      // Worked example for f0021, k = 0: the session lines fall at 134.7091 and 129.62375, and the
      // name at 132.9964. The last pair, k = 10, starts at 33.0021.
      const double y1 = page.firstSessionLine + kStep * k;
      lines.push_back({y1 - page.nameBelowSession, {kName}});
      lines.push_back({y1, kSession});
      lines.push_back({y1 + 0.5 * kStep, kSession});
    }
    // The line beyond is the name column at the next pair's session y. For f0021 that is 134.7091
    // - 11 x 10.1707 = 22.8314.
    ExpectTable(page.file, lines, {page.firstSessionLine + kStep * page.pairs, {kName}}, 2.5);
  }
}

// On the result pages every row is one line with nine columns. Numbers are right-aligned at their
// x, while the first two columns and the last are centred.
TEST(PageTemplates, ResultTableCellsFallBetweenTheRulesAndTheTableEndsWithTheLastRow) {
  const std::vector<Column> kRow{
      {30.2256, cad::kAlignCenter, QStringLiteral("123")},
      {41.5311, cad::kAlignCenter, QStringLiteral("GPS-101")},
      {69.8382, cad::kAlignRight, QStringLiteral("37°30'59.9999\"")},
      {92.821, cad::kAlignRight, QStringLiteral("127°30'59.9999\"")},
      {109.8931, cad::kAlignRight, QStringLiteral("1234.567")},
      {129.7909, cad::kAlignRight, QStringLiteral("552123.456")},
      {149.7258, cad::kAlignRight, QStringLiteral("298765.432")},
      {166.7442, cad::kAlignRight, QStringLiteral("1234.567")},
      {176.185, cad::kAlignCenter, QStringLiteral("재측")},
  };
  struct Page {
    QString file;
    double firstLine;
    int rows;
  };
  const Page kPages[] = {
      {QStringLiteral("f0031.dll"), 136.2573, 17},
      {QStringLiteral("f0032.dll"), 246.925, 34},
  };
  // Row pitch, downwards. For f0031 the last row, k = 16, lies at 136.2573 - 104.2112 = 32.0461,
  // and the probe beyond it at 25.5329.
  constexpr double kStep = -6.5132;
  for (const Page& page : kPages) {
    std::vector<TableLine> lines;
    for (int k = 0; k < page.rows; ++k) lines.push_back({page.firstLine + kStep * k, kRow});
    // Only the first column is probed beyond the last row; one ruled cell there would already be a
    // fault.
    ExpectTable(page.file, lines, {page.firstLine + kStep * page.rows, {kRow.front()}}, 2.0);
  }
}

// Filled as the program fills them (the first text of the layer takes the value whole), the
// placeholders keep their long values inside their cells and the page inside the sheet.
TEST(PageTemplates, PlaceholdersKeepLongValuesInsideTheirCellsAndThePageInsideTheSheet) {
  // One value to write into a placeholder layer. enclosed is passed to CellFault to say whether
  // the text must sit inside a closed cell.
  struct Fill {
    const char16_t* layer;
    const char16_t* value;
    bool enclosed = true;  // titles and page labels stand free on the page
  };
  struct Page {
    QString file;
    std::vector<Fill> fills;
  };
  // The values are chosen long or wide, such as a full land address and a date padded with spaces,
  // so that any overflow shows.
  const std::vector<Page> kPages{
      {QStringLiteral("f001.dll"),
       {{u"A001", u"기초측량"},
        {u"A002", u"이동측량"},
        {u"A003", u"충청남도 천안시 동남구 목천읍 교촌리 산123-45번지"},
        {u"A004", u"천안교촌2 지구"},
        {u"A005", u"2018년      12월     31일"},
        {u"A006", u"남궁홍길동"},
        {u"A007", u"2018년      12월     31일"},
        {u"A008", u"남궁홍길동"}}},
      {QStringLiteral("f0021.dll"),
       {{u"B000", u"실시간 이동측량 관측기록부(세부측량)", false},
        {u"B001", u"천안교촌2지구"},
        {u"B002", u"2018년 12월 31일"},
        {u"B003", u"택지□  농경지□  임야▣"},
        {u"B004", u"남궁홍길동"},
        {u"B005", u"세트 12-가"},
        {u"B006", u"천안21-1234"},
        {u"B007", u"천안21-1234"},
        {u"B008", u"Hi-Taget V90 PLUS"},
        {u"B009", u"HTV90P(1234567890)"},
        {u"B010", u"Hi-Taget V90 PLUS"},
        {u"B011", u"HTV90P(1234567890)"},
        {u"B012", u"1.800"},
        {u"B013", u"1.800"},
        {u"B014", u"15°"},
        {u"B015", u"1초"},
        {u"P040", u"12/34", false}}},
      {QStringLiteral("f0022.dll"), {{u"P040", u"12/34", false}}},
      {QStringLiteral("f0031.dll"),
       {{u"B000", u"실시간 이동측량 결과부(세부측량)", false},
        {u"B001", u"세계좌표계"},
        {u"B002", u"천안교촌2지구"},
        {u"B003", u"2018년 12월 31일"},
        {u"B004", u"중부원점(GRS80)"},
        {u"B005", u"남궁홍길동"},
        {u"B006", u"세트 12-가"},
        {u"B007", u"천안21-1234"},
        {u"B008", u"-0.012"},
        {u"B009", u"-0.025"},
        {u"B010", u"천안21-1234"},
        {u"B011", u"-0.012"},
        {u"B012", u"-0.025"},
        {u"B013", u"천안21-1234"},
        {u"B014", u"-0.012"},
        {u"B015", u"-0.025"},
        {u"B016", u"천안21-1234"},
        {u"B017", u"-0.012"},
        {u"B018", u"-0.025"},
        {u"B019", u"0.015"},
        {u"B020", u"0.030"},
        {u"P040", u"12/34", false}}},
      {QStringLiteral("f0032.dll"),
       {{u"C000", u"실시간 이동측량 결과부(세부측량)", false}, {u"P040", u"12/34", false}}},
  };
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.file.toStdString());
    auto d = ReadPageTemplate(page.file);
    ASSERT_TRUE(d);
    const std::vector<Rule> rules = RulesOf(*d);
    for (const Fill& fill : page.fills) {
      const QString layer = QString::fromUtf16(fill.layer);
      const QString value = QString::fromUtf16(fill.value);
      // at starts at size(), meaning not found. The loop condition stops at the first text on the
      // layer, matching the rule that the first text takes the whole value.
      std::size_t at = d->Entities().size();
      for (std::size_t i = 0; i < d->Entities().size() && at == d->Entities().size(); ++i) {
        if (d->Entities()[i].layer == layer && std::holds_alternative<cad::TextShape>(d->Entities()[i].shape)) at = i;
      }
      ASSERT_LT(at, d->Entities().size()) << "no text on " << layer.toStdString();
      // A mutable reference into the drawing; d stays unchanged in size, so the reference stays
      // valid through the checks.
      auto& text = std::get<cad::TextShape>(d->EntityAt(at).shape);
      text.value = value;
      // After the value changes, the insertion point is recomputed from the alignment, as
      // FormSheet does when it creates the text; measuring the ink depends on this.
      cad::PlaceText(text);
      const Box ink = InkOf(*d, text);
      const QString fault = CellFault(rules, ink, fill.enclosed);
      EXPECT_TRUE(fault.isEmpty()) << layer.toStdString() << " \"" << value.toStdString() << "\", "
                                   << Describe(ink).toStdString() << ": " << fault.toStdString();
      // The bounds are strict here, unlike the inclusive margin check on the unfilled template.
      EXPECT_TRUE(ink.left > 10.0 && ink.right < 200.0 && ink.bottom > 10.0 && ink.top < 287.0)
          << layer.toStdString() << ": " << Describe(ink).toStdString();
    }
    // A filled text that reached past the sheet would widen the extents, so they must still be the
    // sheet after every fill.
    EXPECT_EQ(d->ComputeExtents(), (cad::Extents{0.0, 297.0, 210.0, 0.0}));
  }
}

}  // namespace
}  // namespace test
