#pragma once
// Around every file operation of the main window (opening, saving, the workbook export): page 0, its
// panel hidden and the wait panel up; all put back on every way out.

#include "main/main_window.h"
#include "main/tool_bar_pager.h"

namespace app {

class TF1::WaitFrame {
 public:
  explicit WaitFrame(TF1& w) : w_(w) {
    w_.aPager1()->RequestPage(0);
    w_.Panel(0)->hide();
    w_.ShowWaitPanel();
  }
  ~WaitFrame() {
    w_.HideWaitPanel();
    w_.Panel(0)->show();
  }
  WaitFrame(const WaitFrame&) = delete;
  WaitFrame& operator=(const WaitFrame&) = delete;

 private:
  TF1& w_;
};

}  // namespace app
