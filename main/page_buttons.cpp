// Paging through the observation record and the result book: the page groups of the two pager
// pages, their buttons, the page labels on screen, and the build of the current page when the pager
// enters a book.
#include "main/main_window.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace app {
namespace {

enum class PageStep { First, Previous, Next, Last };

// The new current page of a book of `total` pages (total above 0).
int SteppedPage(PageStep step, int current, int total) {
  switch (step) {
    case PageStep::First: return 1;
    case PageStep::Previous: return current > 1 ? current - 1 : 1;
    case PageStep::Next: return current < total ? current + 1 : total;
    case PageStep::Last: return total;
  }
  return current;
}

// The new page is taken from the label's number, not its caption, and written to both before the
// build; with no pages the current page becomes 0 and nothing is built.
void StepBook(TF1& w, data::PageLabel& current, const data::PageLabel& total, PageStep step,
              void (TF1::*show)(int)) {
  if (total.Tag <= 0) {
    current.Set(0);
    w.ShowPageLabels();
    return;
  }
  current.Set(SteppedPage(step, current.Tag, total.Tag));
  w.ShowPageLabels();
  (w.*show)(current.Tag);
}

QLabel* MakePageLabel(const QString& name, const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(28);
  return label;
}

}  // namespace

QWidget* TF1::MakePageGroup(int book) {
  const bool observation = book == 3;
  struct Button {
    const char16_t* caption;
    const char* name;
    void (TF1::*handler)();
  };
  const Button buttons[] = {
      {u"≪", observation ? "AdvGlowButton25" : "AdvGlowButton30",
       observation ? &TF1::AdvGlowButton25Click : &TF1::AdvGlowButton30Click},
      {u"이전", observation ? "AdvGlowButton17" : "AdvGlowButton27",
       observation ? &TF1::AdvGlowButton17Click : &TF1::AdvGlowButton27Click},
      {u"다음", observation ? "AdvGlowButton18" : "AdvGlowButton28",
       observation ? &TF1::AdvGlowButton18Click : &TF1::AdvGlowButton28Click},
      {u"≫", observation ? "AdvGlowButton19" : "AdvGlowButton29",
       observation ? &TF1::AdvGlowButton19Click : &TF1::AdvGlowButton29Click},
  };

  auto* group = new QFrame;
  group->setObjectName(observation ? QStringLiteral("apage02") : QStringLiteral("apage03"));
  group->setFrameShape(QFrame::StyledPanel);
  auto* row = new QHBoxLayout(group);
  row->setContentsMargins(2, 2, 2, 2);
  auto addButton = [&](const Button& b) {
    auto* button = new QPushButton(QString::fromUtf16(b.caption));
    button->setObjectName(QString::fromLatin1(b.name));
    button->setMinimumHeight(48);
    connect(button, &QPushButton::clicked, this, [this, handler = b.handler] { Guarded([&] { (this->*handler)(); }); });
    row->addWidget(button);
  };
  addButton(buttons[0]);
  addButton(buttons[1]);
  // The labels read "00" until the checks first set the pages.
  QLabel*& current = pageLabels_[observation ? 0 : 2];
  QLabel*& total = pageLabels_[observation ? 1 : 3];
  current = MakePageLabel(observation ? QStringLiteral("lbl02_cur_pg") : QStringLiteral("lbl03_cur_pg"),
                          QStringLiteral("00"));
  total = MakePageLabel(observation ? QStringLiteral("lbl02_tot_pg") : QStringLiteral("lbl03_tot_pg"),
                        QStringLiteral("00"));
  row->addWidget(current);
  row->addWidget(new QLabel(QStringLiteral("/")));
  row->addWidget(total);
  addButton(buttons[2]);
  addButton(buttons[3]);
  return group;
}

void TF1::ShowPageLabels() {
  const data::PageLabel* labels[] = {&doc_.lbl02_cur_pg, &doc_.lbl02_tot_pg, &doc_.lbl03_cur_pg, &doc_.lbl03_tot_pg};
  for (int i = 0; i < 4; ++i) {
    if (pageLabels_[i]) pageLabels_[i]->setText(labels[i]->Caption);
  }
}

void TF1::EnterBookPage(int page) {
  if (page != 3 && page != 4) return;
  ShowPageLabels();
  // A page that fails to build is reported here, so the pager still changes to the page whose panel
  // is already up.
  Guarded([&] {
    if (page == 3) {
      ShowObservationPage(doc_.lbl02_cur_pg.Tag);
    } else {
      ShowResultPage(doc_.lbl03_cur_pg.Tag);
    }
  });
}

void TF1::AdvGlowButton25Click() {
  StepBook(*this, doc_.lbl02_cur_pg, doc_.lbl02_tot_pg, PageStep::First, &TF1::ShowObservationPage);
}
void TF1::AdvGlowButton17Click() {
  StepBook(*this, doc_.lbl02_cur_pg, doc_.lbl02_tot_pg, PageStep::Previous, &TF1::ShowObservationPage);
}
void TF1::AdvGlowButton18Click() {
  StepBook(*this, doc_.lbl02_cur_pg, doc_.lbl02_tot_pg, PageStep::Next, &TF1::ShowObservationPage);
}
void TF1::AdvGlowButton19Click() {
  StepBook(*this, doc_.lbl02_cur_pg, doc_.lbl02_tot_pg, PageStep::Last, &TF1::ShowObservationPage);
}

void TF1::AdvGlowButton30Click() {
  StepBook(*this, doc_.lbl03_cur_pg, doc_.lbl03_tot_pg, PageStep::First, &TF1::ShowResultPage);
}
void TF1::AdvGlowButton27Click() {
  StepBook(*this, doc_.lbl03_cur_pg, doc_.lbl03_tot_pg, PageStep::Previous, &TF1::ShowResultPage);
}
void TF1::AdvGlowButton28Click() {
  StepBook(*this, doc_.lbl03_cur_pg, doc_.lbl03_tot_pg, PageStep::Next, &TF1::ShowResultPage);
}
void TF1::AdvGlowButton29Click() {
  StepBook(*this, doc_.lbl03_cur_pg, doc_.lbl03_tot_pg, PageStep::Last, &TF1::ShowResultPage);
}

}  // namespace app
