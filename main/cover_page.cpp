// The cover page: the cover texts of the header record written into the cover template's placeholders.
#include "main/main_window.h"

#include "frame/frame_paint_box.h"

namespace app {

QStringList TF1::CoverLayers() {
  QStringList layers;
  for (int slot = 1; slot <= data::DiF01::kTextCount; ++slot) {
    layers << QStringLiteral("A%1").arg(slot, 3, 10, QLatin1Char('0'));
  }
  return layers;
}

void TF1::FillCoverPage() {
  // The template was loaded once at the first show; every fill replaces the same placeholders again.
  CoverView->SetViewVisible(false);
  const auto& t = doc_.CoverHeader.Text;
  // Without a template loaded there is nothing to write into.
  if (coverPlaceholders_) {
    const PagePlaceholders& cover = *coverPlaceholders_;
    cover.Write(*CoverView, QStringLiteral("A001"), t[0]);
    cover.Write(*CoverView, QStringLiteral("A002"), t[1]);
    cover.Write(*CoverView, QStringLiteral("A003"), t[2]);
    cover.Write(*CoverView, QStringLiteral("A004"), t[3] + QStringLiteral(" 지구"));
    cover.Write(*CoverView, QStringLiteral("A005"), t[4]);
    cover.Write(*CoverView, QStringLiteral("A006"), t[5]);
    cover.Write(*CoverView, QStringLiteral("A007"), t[6]);
    cover.Write(*CoverView, QStringLiteral("A008"), t[7]);
  }
  CoverView->ZoomExtents();
  CoverView->SetViewVisible(true);
}

}  // namespace app
