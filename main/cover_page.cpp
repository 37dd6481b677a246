// The cover page: the cover texts of the header record written into the cover template's placeholders.
#include "main/main_window.h"

#include "frame/frame_paint_box.h"

namespace app {

void TF1::FillCoverPage() {
  // The template was loaded once at the first show; every fill replaces the same placeholders again.
  CoverView->SetViewVisible(false);
  const auto& t = doc_.CoverHeader.Text;
  CoverView->SetLayerText(QStringLiteral("A001"), QString(), t[0]);
  CoverView->SetLayerText(QStringLiteral("A002"), QString(), t[1]);
  CoverView->SetLayerText(QStringLiteral("A003"), QString(), t[2]);
  CoverView->SetLayerText(QStringLiteral("A004"), QString(), t[3] + QStringLiteral(" 지구"));
  CoverView->SetLayerText(QStringLiteral("A005"), QString(), t[4]);
  CoverView->SetLayerText(QStringLiteral("A006"), QString(), t[5]);
  CoverView->SetLayerText(QStringLiteral("A007"), QString(), t[6]);
  CoverView->SetLayerText(QStringLiteral("A008"), QString(), t[7]);
  CoverView->ZoomExtents();
  CoverView->SetViewVisible(true);
}

}  // namespace app
