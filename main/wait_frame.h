#pragma once
// Around every file operation of the main window (opening, saving, the workbook export): page 0, its
// panel hidden and the wait panel up; all put back on every way out.

#include "main/main_window.h"
#include "main/tool_bar_pager.h"

#include <QSizePolicy>

namespace app {

class TF1::WaitFrame {
 public:
  explicit WaitFrame(TF1& w) : w_(w) {
    w_.aPager1()->RequestPage(0);
    // The hidden panel keeps its room, so the command bar and everything else stay where they stand
    // behind the wait panel and any box raised meanwhile; only for now, since between pages each
    // panel gives its room to the one shown.
    KeepRoomWhenHidden(true);
    w_.Panel(0)->hide();
    w_.ShowWaitPanel();
  }
  ~WaitFrame() {
    w_.HideWaitPanel();
    w_.Panel(0)->show();
    KeepRoomWhenHidden(false);
  }
  WaitFrame(const WaitFrame&) = delete;
  WaitFrame& operator=(const WaitFrame&) = delete;

 private:
  void KeepRoomWhenHidden(bool keep) {
    QSizePolicy policy = w_.Panel(0)->sizePolicy();
    policy.setRetainSizeWhenHidden(keep);
    w_.Panel(0)->setSizePolicy(policy);
  }

  TF1& w_;
};

}  // namespace app
