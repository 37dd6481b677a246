/*
 * Builds the scrollable data-input page: three fixed-width group boxes (cover, observation record,
 * result book) at fixed tops, centred horizontally in a scroll area. Each field is filed by object
 * name in edits_, radios_ or pickers_. The constant tables map those names to members of
 * data::InputPageValues, so Load and Values move a whole record by iterating the tables. Leaving
 * certain fields copies their text into the later groups, and the two receiver buttons fill a
 * field through chooseReceiver. The constructor builds the groups, fixes their sizes, sets the
 * radio defaults and wires the handlers before the first layout pass.
 */
#include "main/input_page.h"

#include "main/date_picker.h"
#include "main/receiver_dialog.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <utility>

namespace app {
namespace {

using Values = data::InputPageValues;

// Each table entry pairs a widget name with a pointer to a member, so a single loop reads or
// writes values.*value for any field.
struct EditField {
  const char* name;
  QString Values::*value;
};
struct RadioField {
  const char* name;
  bool Values::*value;
};
struct DateField {
  const char* name;
  double Values::*value;
};

// Every name here must also be created by a Builder call; otherwise the edits_.at lookups in Load
// and Values throw std::out_of_range.
constexpr std::array kEditFields{
    EditField{"e1_01", &Values::e1_01},   EditField{"e1_02", &Values::e1_02},   EditField{"e1_03", &Values::e1_03},
    EditField{"e1_04", &Values::e1_04},   EditField{"e2_01", &Values::e2_01},   EditField{"e2_04", &Values::e2_04},
    EditField{"e2_05", &Values::e2_05},   EditField{"e2_06", &Values::e2_06},   EditField{"e2_07", &Values::e2_07},
    EditField{"e2_08", &Values::e2_08},   EditField{"e2_09", &Values::e2_09},   EditField{"e2_10", &Values::e2_10},
    EditField{"e2_11", &Values::e2_11},   EditField{"e2_12", &Values::e2_12},   EditField{"e2_13", &Values::e2_13},
    EditField{"e2_14", &Values::e2_14},   EditField{"e2_15", &Values::e2_15},   EditField{"e3_002", &Values::e3_002},
    EditField{"e3_004", &Values::e3_004}, EditField{"e3_005", &Values::e3_005}, EditField{"e3_006", &Values::e3_006},
    EditField{"e3_007", &Values::e3_007}, EditField{"e3_008", &Values::e3_008}, EditField{"e3_009", &Values::e3_009},
    EditField{"e3_010", &Values::e3_010}, EditField{"e3_011", &Values::e3_011}, EditField{"e3_012", &Values::e3_012},
    EditField{"e3_013", &Values::e3_013}, EditField{"e3_014", &Values::e3_014}, EditField{"e3_015", &Values::e3_015},
    EditField{"e3_016", &Values::e3_016}, EditField{"e3_017", &Values::e3_017}, EditField{"e3_018", &Values::e3_018},
    EditField{"e3_019", &Values::e3_019}, EditField{"e3_020", &Values::e3_020},
};

// Radio buttons group by group, each group in the order of its buttons.
constexpr std::array kRadioFields{
    RadioField{"rb1_01", &Values::rb1_01}, RadioField{"rb1_02", &Values::rb1_02},
    RadioField{"rb1_11", &Values::rb1_11}, RadioField{"rb1_12", &Values::rb1_12},
    RadioField{"rb2_01", &Values::rb2_01}, RadioField{"rb2_02", &Values::rb2_02},
    RadioField{"rb2_03", &Values::rb2_03}, RadioField{"rb3_01", &Values::rb3_01},
    RadioField{"rb3_02", &Values::rb3_02},
};

// Each date member holds a full date-time, which passes through DatePicker::SetDate and Date
// unchanged apart from the parsing of typed text.
constexpr std::array kDateFields{
    DateField{"adate1_1", &Values::adate1_1},
    DateField{"adate1_2", &Values::adate1_2},
    DateField{"adate2_1", &Values::adate2_1},
    DateField{"adate3_1", &Values::adate3_1},
};

// The set-name and projection-origin edits also take this width, so they line up with the date
// pickers in the same column.
constexpr int kPickerWidth = 130;
constexpr int kShortEditWidth = 90;

// Headings are plain bold labels and are filed in no map, so no lookup by name reaches them.
QLabel* Heading(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

int CentredGroupLeft(int containerWidth, int groupWidth) {
  // Integer division truncates toward zero, as the form's own arithmetic does.
  return std::max(0, (containerWidth - groupWidth) / 2);
}

// Makes the fields of one group and files them under their names.
struct InputPage::Builder {
  // As a nested struct, Builder can write straight into the page's private maps.
  InputPage& page;
  QWidget* parent;

  QLineEdit* Edit(const char* name, int width = 0) const {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (width > 0) edit->setFixedWidth(width);
    // A map keyed by object name keeps only the last widget for a repeated name.
    page.edits_[edit->objectName()] = edit;
    return edit;
  }
  DatePicker* Picker(const char* name) const {
    auto* picker = new DatePicker(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setFixedWidth(kPickerWidth);
    page.pickers_[picker->objectName()] = picker;
    return picker;
  }
  QLabel* Label(const QString& text) const { return new QLabel(text, parent); }
  // The buttons of one radio group side by side, exclusive among themselves.
  QWidget* Radios(QButtonGroup*& group, std::initializer_list<std::pair<const char*, QString>> buttons) const {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // The group is parented to the page rather than to the box. It is written back through the
    // reference, so the page's group members point at it.
    group = new QButtonGroup(&page);
    group->setExclusive(true);
    for (const auto& [name, caption] : buttons) {
      auto* radio = new QRadioButton(caption, box);
      radio->setObjectName(QString::fromLatin1(name));
      group->addButton(radio);
      row->addWidget(radio);
      page.radios_[radio->objectName()] = radio;
    }
    row->addStretch(1);
    return box;
  }
  // A field with a unit or a small button right of it.
  QWidget* Row(std::initializer_list<QWidget*> widgets) const {
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    for (QWidget* w : widgets) {
      // Widgets made with the group as parent are moved into the row's box before they are laid
      // out.
      w->setParent(box);
      row->addWidget(w);
    }
    row->addStretch(1);
    return box;
  }
};

InputPage::InputPage(QWidget* parent)
    : QWidget(parent), scroll_(new QScrollArea(this)), content_(new QWidget) {
  setObjectName(QStringLiteral("Pnl_DataIn"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(scroll_);
  scroll_->setObjectName(QStringLiteral("AdvScrollBox1"));
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setWidget(content_);

  BuildCoverGroup();
  BuildObservationGroup();
  BuildResultGroup();
  // Sizes are fixed only after all three groups are built, each from its own layout at the common
  // width.
  FitGroup(cover_, kCoverGroupTop);
  FitGroup(observation_, kObservationGroupTop);
  FitGroup(result_, kResultGroupTop);

  // The defaults of the form: the first button of every radio group.
  for (const char* name : {"rb1_01", "rb1_11", "rb2_01", "rb3_01"}) radios_.at(QString::fromLatin1(name))->setChecked(true);

  // Only these four edits and the survey date trigger copying. e1_02 runs the same copy as e1_01.
  WatchExit(edits_.at(QStringLiteral("e1_01")), &InputPage::e1_01Exit);
  WatchExit(edits_.at(QStringLiteral("e1_02")), &InputPage::e1_02Exit);
  WatchExit(edits_.at(QStringLiteral("e1_03")), &InputPage::e1_03Exit);
  WatchExit(edits_.at(QStringLiteral("e2_05")), &InputPage::e2_05Exit);
  connect(pickers_.at(QStringLiteral("adate1_1")), &DatePicker::exited, this, &InputPage::adate1_1Exit);
  connect(receiverBase_, &QToolButton::clicked, this, &InputPage::AdvGlowButton13Click);
  connect(receiverRover_, &QToolButton::clicked, this, &InputPage::AdvGlowButton12Click);
  // The default opens the receiver dialog with the page as its parent; ChooseReceiverInto does
  // nothing while this is empty.
  chooseReceiver = [this] { return ChooseReceiverModel(this); };

  // The page also filters the scroll area, so each of its resizes re-centres the groups.
  scroll_->installEventFilter(this);
  // The first layout pass runs before any resize event arrives.
  Pnl_DataInResize();
}

InputPage::~InputPage() = default;

void InputPage::BuildCoverGroup() {
  cover_ = new QGroupBox(QStringLiteral("지적위성측량부"), content_);
  cover_->setObjectName(QStringLiteral("AdvPanel2"));
  const Builder b{*this, cover_};
  auto* grid = new QGridLayout(cover_);
  grid->addWidget(b.Label(QStringLiteral("측량 구분")), 0, 0);
  grid->addWidget(b.Radios(surveyKind_, {{"rb1_01", QStringLiteral("기초측량")}, {"rb1_02", QStringLiteral("세부측량")}}),
                  0, 1);
  grid->addWidget(b.Label(QStringLiteral("측량 기법")), 0, 2);
  grid->addWidget(
      b.Radios(surveyTechnique_, {{"rb1_11", QStringLiteral("정지측량")}, {"rb1_12", QStringLiteral("이동측량")}}), 0, 3);
  grid->addWidget(b.Label(QStringLiteral("시.군.구 / 읍.면 / 동.리 / 번지")), 1, 0);
  grid->addWidget(b.Edit("e1_01"), 1, 1, 1, 3);
  grid->addWidget(b.Label(QStringLiteral("지구")), 2, 0);
  grid->addWidget(b.Edit("e1_02"), 2, 1, 1, 3);
  grid->addWidget(b.Label(QStringLiteral("측량 일자")), 3, 0);
  grid->addWidget(b.Picker("adate1_1"), 3, 1);
  grid->addWidget(b.Label(QStringLiteral("측량자")), 3, 2);
  grid->addWidget(b.Edit("e1_03"), 3, 3);
  grid->addWidget(b.Label(QStringLiteral("검사 일자")), 4, 0);
  grid->addWidget(b.Picker("adate1_2"), 4, 1);
  grid->addWidget(b.Label(QStringLiteral("검사자")), 4, 2);
  grid->addWidget(b.Edit("e1_04"), 4, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
}

void InputPage::BuildObservationGroup() {
  observation_ = new QGroupBox(QStringLiteral("실시간 이동측량 관측기록부(기초측량, 세부측량)"), content_);
  observation_->setObjectName(QStringLiteral("AdvPanel3"));
  const Builder b{*this, observation_};
  auto* outer = new QVBoxLayout(observation_);

  outer->addWidget(Heading(QStringLiteral("관측정보"), observation_));
  auto* info = new QGridLayout;
  info->addWidget(b.Label(QStringLiteral("지구명")), 0, 0);
  info->addWidget(b.Edit("e2_01"), 0, 1, 1, 3);
  info->addWidget(b.Label(QStringLiteral("관측일자")), 0, 4);
  info->addWidget(b.Picker("adate2_1"), 0, 5);
  info->addWidget(b.Label(QStringLiteral("지구특성")), 1, 0);
  info->addWidget(b.Radios(landCategory_, {{"rb2_01", QStringLiteral("택지")},
                                           {"rb2_02", QStringLiteral("농경지")},
                                           {"rb2_03", QStringLiteral("임야")}}),
                  1, 1);
  info->addWidget(b.Label(QStringLiteral("관측자")), 1, 2);
  info->addWidget(b.Edit("e2_04", kShortEditWidth), 1, 3);
  info->addWidget(b.Label(QStringLiteral("세트명")), 1, 4);
  info->addWidget(b.Edit("e2_05", kPickerWidth), 1, 5);
  outer->addLayout(info);

  outer->addWidget(Heading(QStringLiteral("측량기정보"), observation_));
  auto* instruments = new QHBoxLayout;
  auto* base = new QGridLayout;
  base->addWidget(Heading(QStringLiteral("기준국 점명"), observation_), 0, 0, 1, 2);
  base->addWidget(b.Label(QStringLiteral("1세션")), 1, 0);
  base->addWidget(b.Edit("e2_06"), 1, 1);
  base->addWidget(b.Label(QStringLiteral("2세션")), 2, 0);
  base->addWidget(b.Edit("e2_07"), 2, 1);
  base->addWidget(b.Label(QStringLiteral("수신기명")), 3, 0);
  receiverBase_ = new QToolButton(observation_);
  receiverBase_->setObjectName(QStringLiteral("AdvGlowButton13"));
  receiverBase_->setText(QStringLiteral("…"));
  receiverBase_->setToolTip(QStringLiteral("수신기/안테나 선택"));
  base->addWidget(b.Row({b.Edit("e2_08", 160), receiverBase_}), 3, 1);
  base->addWidget(b.Label(QStringLiteral("안테나 명(번호)")), 4, 0);
  base->addWidget(b.Edit("e2_09"), 4, 1);
  instruments->addLayout(base, 1);

  auto* rover = new QGridLayout;
  rover->addWidget(Heading(QStringLiteral("이동국 정보"), observation_), 0, 0, 1, 2);
  rover->addWidget(b.Label(QStringLiteral("수신기명")), 1, 0);
  receiverRover_ = new QToolButton(observation_);
  receiverRover_->setObjectName(QStringLiteral("AdvGlowButton12"));
  receiverRover_->setText(QStringLiteral("…"));
  receiverRover_->setToolTip(QStringLiteral("수신기/안테나 선택"));
  rover->addWidget(b.Row({b.Edit("e2_10", 160), receiverRover_}), 1, 1);
  rover->addWidget(b.Label(QStringLiteral("안테나 명(번호)")), 2, 0);
  rover->addWidget(b.Edit("e2_11"), 2, 1);
  rover->addWidget(b.Label(QStringLiteral("안테나 높이")), 3, 0);
  rover->addWidget(b.Row({b.Label(QStringLiteral("1세션")), b.Edit("e2_12", 50), b.Label(QStringLiteral("m")),
                          b.Label(QStringLiteral("2세션")), b.Edit("e2_13", 50), b.Label(QStringLiteral("m"))}),
                   3, 1);
  rover->addWidget(b.Label(QStringLiteral("위성고도각")), 4, 0);
  rover->addWidget(b.Row({b.Edit("e2_14", 50), b.Label(QStringLiteral("데이터 수신간격")), b.Edit("e2_15", 50)}), 4, 1);
  instruments->addLayout(rover, 1);
  outer->addLayout(instruments);
}

void InputPage::BuildResultGroup() {
  result_ = new QGroupBox(QStringLiteral("실시간 이동측량 결과부(기초측량, 세부측량)"), content_);
  result_->setObjectName(QStringLiteral("AdvPanel1"));
  const Builder b{*this, result_};
  auto* outer = new QVBoxLayout(result_);

  outer->addWidget(Heading(QStringLiteral("관측정보"), result_));
  auto* info = new QGridLayout;
  info->addWidget(b.Label(QStringLiteral("측지계")), 0, 0);
  info->addWidget(b.Radios(coordinateSystem_,
                           {{"rb3_01", QStringLiteral("세계좌표계")}, {"rb3_02", QStringLiteral("지역좌표계")}}),
                  0, 1);
  info->addWidget(b.Label(QStringLiteral("투영원점")), 0, 2);
  info->addWidget(b.Edit("e3_004", kPickerWidth), 0, 3);
  info->addWidget(b.Label(QStringLiteral("지구명")), 1, 0);
  info->addWidget(b.Edit("e3_002"), 1, 1);
  info->addWidget(b.Label(QStringLiteral("관측일자")), 1, 2);
  info->addWidget(b.Picker("adate3_1"), 1, 3);
  info->addWidget(b.Label(QStringLiteral("관측자")), 2, 0);
  info->addWidget(b.Edit("e3_005", kShortEditWidth), 2, 1);
  info->addWidget(b.Label(QStringLiteral("세트명")), 2, 2);
  info->addWidget(b.Edit("e3_006", kPickerWidth), 2, 3);
  info->setColumnStretch(1, 1);
  outer->addLayout(info);

  outer->addWidget(Heading(QStringLiteral("좌표변환"), result_));
  auto* table = new QGridLayout;
  table->addWidget(b.Label(QStringLiteral("기지점명")), 1, 0, Qt::AlignHCenter);
  table->addWidget(b.Label(QStringLiteral("좌표변환 오차성분")), 0, 1, 1, 2, Qt::AlignHCenter);
  table->addWidget(b.Label(QStringLiteral("수평차")), 1, 1, Qt::AlignHCenter);
  table->addWidget(b.Label(QStringLiteral("수직차")), 1, 2, Qt::AlignHCenter);
  static constexpr const char* kKnownPoints[4][3] = {{"e3_007", "e3_008", "e3_009"},
                                                     {"e3_010", "e3_011", "e3_012"},
                                                     {"e3_013", "e3_014", "e3_015"},
                                                     {"e3_016", "e3_017", "e3_018"}};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 3; ++col) table->addWidget(b.Edit(kKnownPoints[row][col]), row + 2, col);
  }
  outer->addLayout(table);

  auto* rmse = new QHBoxLayout;
  rmse->addWidget(Heading(QStringLiteral("평균제곱근오차(RMSE)"), result_));
  rmse->addSpacing(12);
  rmse->addWidget(b.Label(QStringLiteral("수평차")));
  rmse->addWidget(b.Edit("e3_019", kShortEditWidth));
  rmse->addSpacing(12);
  rmse->addWidget(b.Label(QStringLiteral("수직차")));
  rmse->addWidget(b.Edit("e3_020", kShortEditWidth));
  rmse->addStretch(1);
  outer->addLayout(rmse);
}

void InputPage::FitGroup(QGroupBox* group, int top) {
  QLayout* layout = group->layout();
  // Activating the layout makes it compute its sizes before they are queried.
  layout->activate();
  // A layout with height-for-width, such as one with word-wrapped labels, is asked for its height
  // at the fixed width; any other gives its size-hint height.
  const int height = layout->hasHeightForWidth() ? layout->totalHeightForWidth(kInputGroupWidth)
                                                 : layout->totalSizeHint().height();
  group->setFixedSize(kInputGroupWidth, height);
  // x is 0 for now; Pnl_DataInResize centres each group.
  group->move(0, top);
}

void InputPage::WatchExit(QLineEdit* edit, void (InputPage::*handler)()) {
  // Entries are keyed by the watched object, which is how eventFilter finds the handler for a
  // focus-out.
  exitHandlers_[edit] = handler;
  edit->installEventFilter(this);
}

bool InputPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    const auto handler = exitHandlers_.find(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // A context menu or a switch to another window does not leave the field.
    if (handler != exitHandlers_.end() && reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
      (this->*handler->second)();
    }
  } else if (watched == scroll_ && event->type() == QEvent::Resize) {
    Pnl_DataInResize();
  }
  return QWidget::eventFilter(watched, event);
}

void InputPage::Pnl_DataInResize() {
  int bottom = 0;
  for (QGroupBox* group : {cover_, observation_, result_}) {
    // Each group keeps its y. QRect::bottom is the last row, hence the + 1 to get the row below
    // the group.
    group->move(CentredGroupLeft(scroll_->width(), group->width()), group->y());
    bottom = std::max(bottom, group->geometry().bottom() + 1);
  }
  // The content is never narrower than the groups, so the scroll area scrolls where they do not fit.
  content_->setMinimumSize(cover_->x() + kInputGroupWidth, bottom + kCoverGroupTop);
}

// These lookups return nullptr for unknown names, unlike the at() calls elsewhere, which throw.
QLineEdit* InputPage::Edit(const QString& name) const {
  const auto it = edits_.find(name);
  return it == edits_.end() ? nullptr : it->second;
}

QRadioButton* InputPage::Radio(const QString& name) const {
  const auto it = radios_.find(name);
  return it == radios_.end() ? nullptr : it->second;
}

DatePicker* InputPage::Picker(const QString& name) const {
  const auto it = pickers_.find(name);
  return it == pickers_.end() ? nullptr : it->second;
}

void InputPage::Load(const data::InputPageValues& values) {
  for (const auto& field : kEditFields) edits_.at(QString::fromLatin1(field.name))->setText(values.*field.value);
  // SetDate also resets each picker's shown text, so any half-typed date is discarded.
  for (const auto& field : kDateFields) pickers_.at(QString::fromLatin1(field.name))->SetDate(values.*field.value);
  // An exclusive group refuses to uncheck its checked button, so clear each group unrestricted first;
  // a group whose values check no button stays without one.
  for (QButtonGroup* group : {surveyKind_, surveyTechnique_, landCategory_, coordinateSystem_}) {
    group->setExclusive(false);
    for (QAbstractButton* button : group->buttons()) button->setChecked(false);
    group->setExclusive(true);
  }
  // Only true values check a button. If several in one group are true, the later one in table
  // order wins, because the group is exclusive again.
  for (const auto& field : kRadioFields) {
    if (values.*field.value) radios_.at(QString::fromLatin1(field.name))->setChecked(true);
  }
}

data::InputPageValues InputPage::Values() const {
  data::InputPageValues values;
  // Pickers report Date(), which parses their current text, so a typed but uncommitted date is
  // included.
  for (const auto& field : kEditFields) values.*field.value = edits_.at(QString::fromLatin1(field.name))->text();
  for (const auto& field : kDateFields) values.*field.value = pickers_.at(QString::fromLatin1(field.name))->Date();
  for (const auto& field : kRadioFields) values.*field.value = radios_.at(QString::fromLatin1(field.name))->isChecked();
  return values;
}

void InputPage::adate1_1Exit() {
  // Date reads the current text; SetDate then writes the same date-time, time of day included,
  // into the other two pickers in their own format.
  const double surveyDate = pickers_.at(QStringLiteral("adate1_1"))->Date();
  pickers_.at(QStringLiteral("adate2_1"))->SetDate(surveyDate);
  pickers_.at(QStringLiteral("adate3_1"))->SetDate(surveyDate);
}

void InputPage::e1_01Exit() {
  // "A" and "B" give "A B 지구". Two empty fields give two spaces followed by "지구".
  const QString district = edits_.at(QStringLiteral("e1_01"))->text() + QStringLiteral(" ") +
                           edits_.at(QStringLiteral("e1_02"))->text() + QStringLiteral(" 지구");
  edits_.at(QStringLiteral("e2_01"))->setText(district);
  edits_.at(QStringLiteral("e3_002"))->setText(district);
}

// The district text is built from both fields, so a change to either one rebuilds the same copy.
void InputPage::e1_02Exit() { e1_01Exit(); }

void InputPage::e1_03Exit() {
  const QString surveyor = edits_.at(QStringLiteral("e1_03"))->text();
  edits_.at(QStringLiteral("e2_04"))->setText(surveyor);
  edits_.at(QStringLiteral("e3_005"))->setText(surveyor);
}

void InputPage::e2_05Exit() { edits_.at(QStringLiteral("e3_006"))->setText(edits_.at(QStringLiteral("e2_05"))->text()); }

// Runs every copy rule at once, as if each watched field had been left. e1_02Exit is not needed
// here because it only repeats e1_01Exit.
void InputPage::ApplyCopyRules() {
  adate1_1Exit();
  e1_01Exit();
  e1_03Exit();
  e2_05Exit();
}

void InputPage::AdvGlowButton13Click() { ChooseReceiverInto(QStringLiteral("e2_08")); }

void InputPage::AdvGlowButton12Click() { ChooseReceiverInto(QStringLiteral("e2_10")); }

void InputPage::ChooseReceiverInto(const QString& field) {
  if (!chooseReceiver) return;
  // If no model is chosen, the result is empty and the field keeps its text.
  if (const auto model = chooseReceiver()) edits_.at(field)->setText(*model);
}

}  // namespace app
