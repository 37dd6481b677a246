#pragma once
// What the page builders of the observation record and the result book share: a page is a template
// drawing loaded afresh, its placeholder texts replaced, its table layer emptied and refilled with one
// text entity per cell. Positions are millimetres on the sheet, which prints at 1:1.

#include <QString>
#include <QStringList>

#include <cstdint>

namespace frame {
class TframePaintBox;
}

namespace app {

class PagePlaceholders;
class PageTemplates;
class TableRules;

// Every table text of both books is set in this face.
inline const QString kTableFont = QStringLiteral("돋움");
// DXF TEXT justification codes (group 72 horizontal, 73 vertical).
inline constexpr int kHAlignCentre = 1;
inline constexpr int kHAlignRight = 2;
inline constexpr int kVAlignMiddle = 2;

// "2/5": the page number and the caption of the book's total label as it stands.
QString PageLabelText(int page, const QString& totalCaption);

// The header placeholder layer of a slot: "B000", "B001", ...
QString HeaderLayer(int slot);

// The header placeholder layers of the slots 0 to count - 1.
QStringList HeaderLayers(int count);

// The 0-based index, among all entries of the book, of the first entry on page `page` (2 or more):
// page 1 holds `firstPage` entries and every later page `furtherPage`.
std::int64_t FirstEntryOfPage(int page, int firstPage, int furtherPage);

// Hides the frame's view while a page is built and shows it again on every way out, an error
// included: the drawing then still holds the page built before, and a hidden view would leave it
// out of sight although asking for that page again builds nothing.
class ViewHiddenWhileBuilding {
 public:
  explicit ViewHiddenWhileBuilding(frame::TframePaintBox& view);
  ~ViewHiddenWhileBuilding();
  ViewHiddenWhileBuilding(const ViewHiddenWhileBuilding&) = delete;
  ViewHiddenWhileBuilding& operator=(const ViewHiddenWhileBuilding&) = delete;

 private:
  frame::TframePaintBox& view_;
};

// Puts the template `name` of `exeDir` into the frame, leaving its view hidden while the page is
// built, and drops the markers of whatever the frame showed before. Throws the drawing layer's load
// error; the frame keeps its drawing then.
void LoadPageTemplate(frame::TframePaintBox& view, PageTemplates& templates, const QString& exeDir,
                      const QString& name);

// The placeholders on `layers` of the page the frame holds, fresh from the template `name` of `exeDir`
// with its table layer emptied, which its table is fitted to as well. Made once per template: every
// such page is the same until its texts are written.
const PagePlaceholders& PlaceholdersOfPage(const frame::TframePaintBox& view, PageTemplates& templates,
                                           const QString& exeDir, const QString& name, const QStringList& layers);

// Adds one table text with the attributes every table text shares (font, no rotation, middle
// vertical alignment, z 0, black, line weight 0), fitted to its cell of `cells` when it is wider.
void AddTableText(frame::TframePaintBox& view, const TableRules& cells, const QString& text, int hAlign, double x,
                  double y, double height, const QString& layer);

}  // namespace app
