#pragma once
// The input page "자료 입력": the survey metadata of the three record books in three groups (cover,
// observation record, result book), each field named after its form name ("e1_01", "rb2_03",
// "adate3_1"). The page copies the values the books share from the cover group into the two others
// whenever a source field is left, keeps its groups centred and lets the receiver fields be filled
// from the model list.

#include "data/input_page_values.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace app {

class DatePicker;

inline constexpr int kInputGroupWidth = 590;
inline constexpr int kCoverGroupTop = 2;
inline constexpr int kObservationGroupTop = 201;
inline constexpr int kResultGroupTop = 511;

// Left edge of a group centred in a container: half the difference, truncated toward zero, but never
// left of 0, so a window narrower than the group scrolls instead of cutting the group's left part off.
int CentredGroupLeft(int containerWidth, int groupWidth);

class InputPage : public QWidget {
  Q_OBJECT
 public:
  explicit InputPage(QWidget* parent = nullptr);
  ~InputPage() override;

  // Widgets from values, and values from widgets.
  void Load(const data::InputPageValues& values);
  data::InputPageValues Values() const;

  // The copy rules, run when their source field loses focus, whether or not its text changed.
  void adate1_1Exit();  // both observation dates take the survey date
  void e1_01Exit();     // the district names take location + " " + district + " 지구"
  void e1_02Exit();
  void e1_03Exit();     // both observers take the surveyor
  void e2_05Exit();     // the result book's set name takes the observation record's
  // The four rules in order (dates, district names, observer, set name), as "기본자료 적용" runs them.
  void ApplyCopyRules();

  // The buttons beside the two receiver fields.
  void AdvGlowButton13Click();  // base station, e2_08
  void AdvGlowButton12Click();  // rover, e2_10
  // Asks for a receiver model; nothing when the user cancelled. Runs the model dialog unless replaced.
  std::function<std::optional<QString>()> chooseReceiver;

  // Centres the three groups in the scroll area.
  void Pnl_DataInResize();

  QScrollArea* AdvScrollBox1() const { return scroll_; }
  QGroupBox* AdvPanel2() const { return cover_; }        // "지적위성측량부"
  QGroupBox* AdvPanel3() const { return observation_; }  // observation record
  QGroupBox* AdvPanel1() const { return result_; }       // result book
  QLineEdit* Edit(const QString& name) const;
  QRadioButton* Radio(const QString& name) const;
  DatePicker* Picker(const QString& name) const;
  QToolButton* AdvGlowButton13() const { return receiverBase_; }
  QToolButton* AdvGlowButton12() const { return receiverRover_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Builder;

  void BuildCoverGroup();
  void BuildObservationGroup();
  void BuildResultGroup();
  void FitGroup(QGroupBox* group, int top);
  void ChooseReceiverInto(const QString& field);
  void WatchExit(QLineEdit* edit, void (InputPage::*handler)());

  QScrollArea* scroll_;
  QWidget* content_;
  QGroupBox* cover_ = nullptr;
  QGroupBox* observation_ = nullptr;
  QGroupBox* result_ = nullptr;
  QToolButton* receiverBase_ = nullptr;
  QToolButton* receiverRover_ = nullptr;
  std::map<QString, QLineEdit*> edits_;
  std::map<QString, QRadioButton*> radios_;
  std::map<QString, DatePicker*> pickers_;
  std::map<QObject*, void (InputPage::*)()> exitHandlers_;
  QButtonGroup* surveyKind_ = nullptr;
  QButtonGroup* surveyTechnique_ = nullptr;
  QButtonGroup* landCategory_ = nullptr;
  QButtonGroup* coordinateSystem_ = nullptr;
};

}  // namespace app
