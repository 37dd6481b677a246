// The commands of the input page: apply the page to the header records, and reset it.
#include "main/main_window.h"

#include "data/input_page.h"
#include "main/about_dialog.h"
#include "main/input_page.h"

#include <QPushButton>
#include <QTableView>

namespace app {

void TF1::AdvGlowButton15Click() {
  // The silent mode lasts for exactly one run, also when a step of this run fails.
  const bool silent = AdvGlowButton15Tag == 1;
  AdvGlowButton15Tag = 0;
  inputPage_->ApplyCopyRules();
  inputPage_->repaint();
  InputsFromPage();
  data::StoreCoverHeader(doc_);
  data::StoreObservationHeader(doc_);
  data::StoreResultHeader(doc_);
  RefreshGrids();
  FillCoverPage();
  if (silent) return;
  ports_.messages.Confirmation(QStringLiteral("자료가 적용되었습니다!"));
}

void TF1::AdvGlowButton16Click() {
  InputsFromPage();
  data::ResetCoverInputs(doc_, ports_.clock);
  data::ResetObservationInputs(doc_, ports_.clock);
  data::ResetResultInputs(doc_, ports_.clock);
  InputsToPage();
}

void TF1::AdvGlowButton8Click() {
  // Whether the list is on is the widget's own state, not whether the page happens to be on screen.
  const bool showList = grid3View_->isHidden();
  PanelDraw3_->setVisible(!showList);
  grid3View_->setVisible(showList);
  if (showList) {
    grid3View_->raise();
  } else {
    PanelDraw3_->raise();
  }
  AdvGlowButton8_->setText(showList ? QStringLiteral("보기전환") : QStringLiteral("자료보기"));
}

void TF1::AdvGlowButton14Click() {
  TFAbout about(ExeDir, ports_.shell, ports_.messages, this);
  about.exec();
}

}  // namespace app
