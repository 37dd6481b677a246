/*
 * Drives the data-entry page of the three report headers through its accessors, its Load and
 * Values pair, and real focus and mouse events. Fields are found by object name inside their group
 * boxes; the tests then check captions, a full round trip of every value, that radio groups stay
 * apart, and the copy rules that fill shared fields when a source field is left. The last tests
 * check CentredGroupLeft and the geometry of the three groups inside the scroll box. Tests that
 * depend on focus need a shown, active window, which the ShownPage fixture gets from
 * test::ShowActive before each test.
 */
#include "main/input_page.h"

#include "focus_support.h"
#include "main/date_picker.h"
#include "platform/text/date_time.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace app {
namespace {

// Encodes a calendar day to the program's floating date number; the result is dereferenced, so
// only valid dates may be passed.
double Day(int y, int m, int d) { return *text::EncodeDateTime({y, m, d}); }

// findChildren searches at any depth, so labels inside nested widgets of the group are included;
// callers only test containment, so the order does not matter.
QStringList LabelTexts(const QWidget* group) {
  QStringList out;
  for (const QLabel* label : group->findChildren<QLabel*>()) out << label->text();
  return out;
}

// Each row of the table names one group box, its title and every edit, radio button, date picker
// and label text that must be found somewhere below it.
TEST(InputPage, GroupsHoldTheirCaptionsFieldsAndLabels) {
  struct Group {
    const char* name;
    const char* caption;
    std::vector<const char*> edits;
    std::vector<std::pair<const char*, const char*>> radios;  // name, caption
    std::vector<const char*> pickers;
    std::vector<const char*> labels;
  };
  // The groups are listed top to bottom as the page stacks them, AdvPanel2 first and AdvPanel1
  // last, the same order the geometry test checks.
  const Group groups[] = {
      {"AdvPanel2",
       "지적위성측량부",
       {"e1_01", "e1_02", "e1_03", "e1_04"},
       {{"rb1_01", "기초측량"}, {"rb1_02", "세부측량"}, {"rb1_11", "정지측량"}, {"rb1_12", "이동측량"}},
       {"adate1_1", "adate1_2"},
       {"측량 구분", "측량 기법", "시.군.구 / 읍.면 / 동.리 / 번지", "지구", "측량 일자", "측량자", "검사 일자",
        "검사자"}},
      {"AdvPanel3",
       "실시간 이동측량 관측기록부(기초측량, 세부측량)",
       {"e2_01", "e2_04", "e2_05", "e2_06", "e2_07", "e2_08", "e2_09", "e2_10", "e2_11", "e2_12", "e2_13", "e2_14",
        "e2_15"},
       {{"rb2_01", "택지"}, {"rb2_02", "농경지"}, {"rb2_03", "임야"}},
       {"adate2_1"},
       {"관측정보", "지구명", "관측일자", "지구특성", "관측자", "세트명", "측량기정보", "기준국 점명", "이동국 정보",
        "1세션", "2세션", "수신기명", "안테나 명(번호)", "안테나 높이", "m", "위성고도각", "데이터 수신간격"}},
      {"AdvPanel1",
       "실시간 이동측량 결과부(기초측량, 세부측량)",
       {"e3_002", "e3_004", "e3_005", "e3_006", "e3_007", "e3_008", "e3_009", "e3_010", "e3_011", "e3_012", "e3_013",
        "e3_014", "e3_015", "e3_016", "e3_017", "e3_018", "e3_019", "e3_020"},
       {{"rb3_01", "세계좌표계"}, {"rb3_02", "지역좌표계"}},
       {"adate3_1"},
       {"관측정보", "측지계", "지구명", "관측일자", "투영원점", "관측자", "세트명", "좌표변환", "기지점명",
        "좌표변환 오차성분", "수평차", "수직차", "평균제곱근오차(RMSE)"}},
  };
  InputPage page;
  // The scroll box holding the groups is reached through its own accessor, but it must also carry
  // the object name the rest of the program searches for.
  EXPECT_EQ(page.AdvScrollBox1()->objectName(), QStringLiteral("AdvScrollBox1"));
  for (const Group& g : groups) {
    // findChild is recursive and limited to this group, so a field placed in the wrong group fails
    // here even though it exists on the page.
    const auto* group = page.findChild<QGroupBox*>(QString::fromLatin1(g.name));
    ASSERT_NE(group, nullptr) << g.name;
    EXPECT_EQ(group->title(), QString::fromUtf8(g.caption));
    for (const char* name : g.edits) {
      EXPECT_NE(group->findChild<QLineEdit*>(QString::fromLatin1(name)), nullptr) << name;
    }
    for (const auto& [name, caption] : g.radios) {
      const auto* radio = group->findChild<QRadioButton*>(QString::fromLatin1(name));
      ASSERT_NE(radio, nullptr) << name;
      EXPECT_EQ(radio->text(), QString::fromUtf8(caption));
    }
    for (const char* name : g.pickers) {
      EXPECT_NE(group->findChild<DatePicker*>(QString::fromLatin1(name)), nullptr) << name;
    }
    const QStringList labels = LabelTexts(group);
    // Only containment is checked, so extra labels in a group do not fail the test.
    for (const char* label : g.labels) EXPECT_TRUE(labels.contains(QString::fromUtf8(label))) << g.name << " " << label;
  }
  // The receiver buttons stand in the observation group.
  EXPECT_EQ(page.AdvGlowButton13()->parentWidget()->parentWidget(), page.AdvPanel3());
  // The grandparent is compared, not the parent: each receiver button sits in an intermediate
  // widget inside the observation group box.
  EXPECT_EQ(page.AdvGlowButton12()->parentWidget()->parentWidget(), page.AdvPanel3());
}

// Every field with a value of its own, none of them a default.
data::InputPageValues DistinctValues() {
  // Starts from a default-built value set and overwrites every member, so no field keeps the value
  // a fresh page would show.
  data::InputPageValues v;
  // A time part of 23.5/24 of a day rides on the date; Values must give it back exactly, while the
  // picker's text shows only the date.
  v.adate1_1 = Day(2018, 5, 21) + 23.5 / 24;
  v.adate1_2 = Day(2018, 5, 22) + 0.125;
  // Each radio group gets a checked button other than its first, which is the one a fresh page
  // checks, so loading must move the check.
  v.rb1_01 = false, v.rb1_02 = true, v.rb1_11 = false, v.rb1_12 = true;
  v.e1_01 = "경기도 수원시 팔달구 인계동 1111-1";
  v.e1_02 = "인계";
  v.e1_03 = "홍길동";
  v.e1_04 = "김검사";
  v.adate2_1 = Day(2018, 5, 20) + 0.5;
  v.e2_01 = "관측 지구";
  v.rb2_01 = false, v.rb2_02 = false, v.rb2_03 = true;
  QString* observation[] = {&v.e2_04, &v.e2_05, &v.e2_06, &v.e2_07, &v.e2_08, &v.e2_09,
                            &v.e2_10, &v.e2_11, &v.e2_12, &v.e2_13, &v.e2_14, &v.e2_15};
  // Writes "관측 4" through "관측 15", each number matching its field's suffix, so every observation
  // text differs from every other.
  for (int i = 0; i < 12; ++i) *observation[i] = QStringLiteral("관측 %1").arg(i + 4);
  v.rb3_01 = false, v.rb3_02 = true;
  v.e3_002 = "결과 지구";
  v.adate3_1 = Day(2018, 5, 19) + 0.75;
  QString* result[] = {&v.e3_004, &v.e3_005, &v.e3_006, &v.e3_007, &v.e3_008, &v.e3_009,
                       &v.e3_010, &v.e3_011, &v.e3_012, &v.e3_013, &v.e3_014, &v.e3_015,
                       &v.e3_016, &v.e3_017, &v.e3_018, &v.e3_019, &v.e3_020};
  // Same for the seventeen result fields: "결과 4" through "결과 20".
  for (int i = 0; i < 17; ++i) *result[i] = QStringLiteral("결과 %1").arg(i + 4);
  return v;
}

TEST(InputPage, LoadThenValuesGivesEveryFieldBack) {
  data::InputPageValues blank;  // dates 0: empty pickers
  blank.rb2_01 = false;         // a land category without a checked button
  // Three value sets: all distinct, a default set with no land category checked, and the plain
  // default. Loading each over DistinctValues means a field that Load skipped would keep its
  // distinct value and break the equality.
  for (const data::InputPageValues& values : {DistinctValues(), blank, data::InputPageValues{}}) {
    InputPage page;
    page.Load(DistinctValues());  // something else first, so every field really changes
    page.Load(values);
    // Uses InputPageValues' operator==, which compares dates as doubles, so the time part must
    // survive the picker unchanged.
    EXPECT_TRUE(page.Values() == values);
  }
  InputPage page;
  page.Load(DistinctValues());
  EXPECT_EQ(page.Edit("e1_01")->text(), QStringLiteral("경기도 수원시 팔달구 인계동 1111-1"));
  EXPECT_EQ(page.Picker("adate1_1")->Text(), QStringLiteral("2018-05-21"));
  EXPECT_TRUE(page.Radio("rb2_03")->isChecked());
  page.Load(data::InputPageValues{});
  // A date of 0 is shown as an empty picker, not as a date.
  EXPECT_EQ(page.Picker("adate1_1")->Text(), QString());
}

TEST(InputPage, StartsWithTheFirstButtonOfEachRadioGroup) {
  InputPage page;
  const data::InputPageValues v = page.Values();
  // The survey section holds two radio groups of two buttons each, rb1_01/rb1_02 and
  // rb1_11/rb1_12, so two of its four buttons start checked.
  EXPECT_TRUE(v.rb1_01 && !v.rb1_02 && v.rb1_11 && !v.rb1_12);
  EXPECT_TRUE(v.rb2_01 && !v.rb2_02 && !v.rb2_03);
  EXPECT_TRUE(v.rb3_01 && !v.rb3_02);
}

// Each case clicks one button and lists every button that must be checked afterwards; all others
// must be unchecked.
TEST(InputPage, RadioButtonUnchecksOnlyItsOwnGroup) {
  struct Case {
    const char* click;
    std::vector<const char*> checked;
  };
  const Case cases[] = {
      {"rb1_02", {"rb1_02", "rb1_11", "rb2_01", "rb3_01"}},
      {"rb1_12", {"rb1_01", "rb1_12", "rb2_01", "rb3_01"}},
      {"rb2_02", {"rb1_01", "rb1_11", "rb2_02", "rb3_01"}},
      {"rb2_03", {"rb1_01", "rb1_11", "rb2_03", "rb3_01"}},
      {"rb3_02", {"rb1_01", "rb1_11", "rb2_01", "rb3_02"}},
  };
  // All nine radio buttons of the page, checked one by one after every click.
  const char* all[] = {"rb1_01", "rb1_02", "rb1_11", "rb1_12", "rb2_01", "rb2_02", "rb2_03", "rb3_01", "rb3_02"};
  for (const Case& c : cases) {
    InputPage page;
    page.show();
    // The click lands 5 pixels from the left edge at half height, well inside the button.
    QTest::mouseClick(page.Radio(c.click), Qt::LeftButton, {}, QPoint(5, page.Radio(c.click)->height() / 2));
    for (const char* name : all) {
      // Names are compared as strings through string_view, not as pointers, so a listed name
      // matches the button of the same name.
      const bool expected = std::find_if(c.checked.begin(), c.checked.end(),
                                         [&](const char* n) { return std::string_view(n) == name; }) != c.checked.end();
      EXPECT_EQ(page.Radio(name)->isChecked(), expected) << "after " << c.click << ": " << name;
    }
  }
  // After a load that checked none, a click still leaves exactly one button of the group checked.
  InputPage page;
  page.show();
  data::InputPageValues none;
  none.rb2_01 = false;
  // With rb2_01 false and the other land buttons at their defaults, the load leaves the land group
  // with no button checked.
  page.Load(none);
  QTest::mouseClick(page.Radio("rb2_02"), Qt::LeftButton, {}, QPoint(5, page.Radio("rb2_02")->height() / 2));
  QTest::mouseClick(page.Radio("rb2_03"), Qt::LeftButton, {}, QPoint(5, page.Radio("rb2_03")->height() / 2));
  EXPECT_FALSE(page.Radio("rb2_02")->isChecked());
  // Two clicks in a row must still be exclusive: the second unchecks the first even though the
  // group started with none checked.
  EXPECT_TRUE(page.Radio("rb2_03")->isChecked());
}

// A shown page with focus moves between its fields.
struct ShownPage : ::testing::Test {
  InputPage page;
  void SetUp() override {
    // The page is sized before it is shown, so it is laid out at this size when it becomes active.
    page.resize(800, 900);
    // Without an active window focus events would not reach the fields and the copy rules would
    // never run.
    ASSERT_TRUE(test::ShowActive(&page));
  }
  // Enters `field`, leaves it for a field outside every copy rule.
  void EnterAndLeave(QWidget* field) { test::Leave(field, page.Edit("e3_020")); }
};

// The district name is composed as location, a blank, district, a blank and "지구", into both e2_01
// and e3_002, whichever of the two source fields is left.
TEST_F(ShownPage, LeavingEitherLocationFieldComposesBothDistrictNames) {
  struct Case {
    const char* leave;
    const char* location;
    const char* district;
    const char* expected;
  };
  // Empty parts keep their blanks: for location "수원시" and district "" the result is "수원시" + " " +
  // "" + " 지구", that is "수원시  지구".
  const Case cases[] = {
      {"e1_01", "", "", "  지구"},  // both empty: two blanks, then the word
      {"e1_02", "", "", "  지구"},
      {"e1_01", "수원시 인계동", "인계", "수원시 인계동 인계 지구"},
      {"e1_02", "수원시", "", "수원시  지구"},
      {"e1_02", "", "인계", " 인계 지구"},
  };
  for (const Case& c : cases) {
    page.Edit("e1_01")->setText(QString::fromUtf8(c.location));
    page.Edit("e1_02")->setText(QString::fromUtf8(c.district));
    // Both targets start as "old", so a rule that did not run leaves a visible trace.
    page.Edit("e2_01")->setText(QStringLiteral("old"));
    page.Edit("e3_002")->setText(QStringLiteral("old"));
    EnterAndLeave(page.Edit(c.leave));
    EXPECT_EQ(page.Edit("e2_01")->text(), QString::fromUtf8(c.expected)) << c.leave;
    EXPECT_EQ(page.Edit("e3_002")->text(), QString::fromUtf8(c.expected)) << c.leave;
  }
}

// A source field left without any key press still overwrites targets that were typed by hand.
TEST_F(ShownPage, TypedTargetIsOverwrittenWhenItsSourceIsLeftUnchanged) {
  struct Case {
    const char* source;
    const char* sourceText;
    std::vector<const char*> targets;
    const char* expected;
  };
  // Three rules: e1_02 composes the district into e2_01 and e3_002; e1_03 is copied into e2_04 and
  // e3_005; e2_05 is copied into e3_006.
  const Case cases[] = {
      {"e1_02", "인계", {"e2_01", "e3_002"}, " 인계 지구"},
      {"e1_03", "홍길동", {"e2_04", "e3_005"}, "홍길동"},
      {"e2_05", "세트A", {"e3_006"}, "세트A"},
  };
  for (const Case& c : cases) {
    // e1_01 is cleared so the composed district begins with a single blank, as " 인계 지구".
    page.Edit("e1_01")->clear();
    page.Edit(c.source)->setText(QString::fromUtf8(c.sourceText));
    for (const char* target : c.targets) {
      page.Edit(target)->setFocus();
      page.Edit(target)->selectAll();
      // The target is filled through real key clicks after selectAll, so the text is replaced as a
      // user would type it.
      QTest::keyClicks(page.Edit(target), QStringLiteral("typed by hand"));
      ASSERT_EQ(page.Edit(target)->text(), QStringLiteral("typed by hand"));
    }
    EnterAndLeave(page.Edit(c.source));  // no key pressed in the source
    for (const char* target : c.targets) {
      EXPECT_EQ(page.Edit(target)->text(), QString::fromUtf8(c.expected)) << c.source << " -> " << target;
    }
  }
}

TEST_F(ShownPage, LeavingTheSurveyDateCopiesItIntoBothObservationDates) {
  // The survey date carries a time of 23.5 hours; the observation dates must equal it exactly,
  // time included.
  const double survey = Day(2018, 5, 21) + 23.5 / 24;
  page.Picker("adate1_1")->SetDate(survey);
  page.Picker("adate2_1")->SetDate(Day(2000, 1, 1));
  page.Picker("adate3_1")->SetDate(Day(2000, 1, 1));
  EnterAndLeave(page.Picker("adate1_1"));
  EXPECT_EQ(page.Picker("adate2_1")->Date(), survey);
  EXPECT_EQ(page.Picker("adate3_1")->Date(), survey);

  // A change to one observation date alone stays until the survey date is left again.
  page.Picker("adate2_1")->SetDate(Day(2018, 6, 1));
  // Leaving an unrelated field runs no date rule, so the separate change to adate2_1 stays.
  EnterAndLeave(page.Edit("e1_04"));
  EXPECT_EQ(page.Picker("adate2_1")->Date(), Day(2018, 6, 1));
  // Leaving the survey date again overwrites the observation date once more, even though the
  // survey date itself did not change.
  EnterAndLeave(page.Picker("adate1_1"));
  EXPECT_EQ(page.Picker("adate2_1")->Date(), survey);
}

TEST_F(ShownPage, OpeningAPopUpFromASourceFieldIsNotLeavingIt) {
  page.Edit("e1_03")->setText(QStringLiteral("홍길동"));
  page.Edit("e2_04")->setText(QStringLiteral("typed"));
  // A focus-out with PopupFocusReason is sent straight to the edit; the copy rule must ignore this
  // reason, so the target keeps "typed".
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(page.Edit("e1_03"), &popup);
  EXPECT_EQ(page.Edit("e2_04")->text(), QStringLiteral("typed"));
  // The same focus-out with TabFocusReason counts as leaving the field, and the copy from e1_03 to
  // e2_04 runs.
  QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(page.Edit("e1_03"), &tab);
  EXPECT_EQ(page.Edit("e2_04")->text(), QStringLiteral("홍길동"));
}

// ApplyCopyRules runs the date, district and two name rules at once, without any focus event and
// on a page that was never shown.
TEST(InputPage, ApplyCopyRulesRunsAllFourRules) {
  InputPage page;
  data::InputPageValues v = DistinctValues();
  page.Load(v);
  page.ApplyCopyRules();
  const data::InputPageValues after = page.Values();
  EXPECT_EQ(after.adate2_1, v.adate1_1);
  EXPECT_EQ(after.adate3_1, v.adate1_1);
  // Example: e1_01 "경기도 수원시 팔달구 인계동 1111-1" and e1_02 "인계" join to "경기도 수원시 팔달구 인계동 1111-1 인계 지구".
  EXPECT_EQ(after.e2_01, QStringLiteral("경기도 수원시 팔달구 인계동 1111-1 인계 지구"));
  EXPECT_EQ(after.e3_002, after.e2_01);
  EXPECT_EQ(after.e2_04, v.e1_03);
  EXPECT_EQ(after.e3_005, v.e1_03);
  EXPECT_EQ(after.e3_006, v.e2_05);
  // Everything else stays as loaded.
  data::InputPageValues expected = v;
  expected.adate2_1 = expected.adate3_1 = v.adate1_1;
  expected.e2_01 = expected.e3_002 = after.e2_01;
  expected.e2_04 = expected.e3_005 = v.e1_03;
  expected.e3_006 = v.e2_05;
  // The whole struct is compared, so any field changed by the rules beyond the seven targets fails
  // here.
  EXPECT_TRUE(after == expected);
}

TEST(InputPage, ReceiverButtonsFillTheirFieldOnlyWhenAModelWasChosen) {
  struct Case {
    const char* field;
    std::optional<QString> answer;
    const char* expected;
  };
  // An empty answer stands for the chooser being cancelled: the field keeps "before".
  const Case cases[] = {
      {"e2_08", QStringLiteral("Hi-Taget V60"), "Hi-Taget V60"},
      {"e2_10", QStringLiteral("Hi-Taget V90 PLUS"), "Hi-Taget V90 PLUS"},
      {"e2_08", std::nullopt, "before"},
      {"e2_10", std::nullopt, "before"},
  };
  for (const Case& c : cases) {
    InputPage page;
    page.Edit("e2_08")->setText(QStringLiteral("before"));
    page.Edit("e2_10")->setText(QStringLiteral("before"));
    int asked = 0;
    // The chooser is replaced by a lambda that counts its calls and returns the case's answer, so
    // no dialog opens.
    page.chooseReceiver = [&] {
      ++asked;
      return c.answer;
    };
    // AdvGlowButton13 fills e2_08 and AdvGlowButton12 fills e2_10.
    QToolButton* button = std::string_view(c.field) == "e2_08" ? page.AdvGlowButton13() : page.AdvGlowButton12();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(page.Edit(c.field)->text(), QString::fromUtf8(c.expected));
    const char* other = std::string_view(c.field) == "e2_08" ? "e2_10" : "e2_08";
    // The other receiver field is never touched by either button.
    EXPECT_EQ(page.Edit(other)->text(), QStringLiteral("before"));
  }
}

// The left edge is (container − group) / 2 with integer division, and never below 0: 1000 gives
// 205, 991 gives 401/2 = 200, 592 gives 1, and 590 or less gives 0.
TEST(InputPage, CentredLeftIsHalfTheDifferenceButNeverNegative) {
  struct Case {
    int container, group, left;
  };
  const Case cases[] = {{1000, 590, 205}, {991, 590, 200}, {592, 590, 1}, {590, 590, 0},
                        {589, 590, 0},    {400, 590, 0},   {0, 590, 0}};
  for (const Case& c : cases) EXPECT_EQ(CentredGroupLeft(c.container, c.group), c.left) << c.container;
}

TEST(InputPage, GroupsKeepTheirTopsAndWidthAndStayCentredAsThePageResizes) {
  InputPage page;
  page.resize(1000, 500);
  page.show();
  QApplication::processEvents();
  const QGroupBox* groups[] = {page.AdvPanel2(), page.AdvPanel3(), page.AdvPanel1()};
  // The tops are fixed and do not depend on the page size.
  const int tops[] = {2, 201, 511};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(groups[i]->y(), tops[i]);
    EXPECT_EQ(groups[i]->width(), 590);
    // Centring is measured in the scroll box's width, not in the page's.
    EXPECT_EQ(groups[i]->x(), (page.AdvScrollBox1()->width() - 590) / 2);
  }
  // Each group ends before the next one begins.
  EXPECT_LT(page.AdvPanel2()->geometry().bottom(), page.AdvPanel3()->y());
  EXPECT_LT(page.AdvPanel3()->geometry().bottom(), page.AdvPanel1()->y());
  // The page scrolls down to the last group.
  EXPECT_GE(page.AdvScrollBox1()->verticalScrollBar()->maximum(),
            page.AdvPanel1()->geometry().bottom() - page.AdvScrollBox1()->viewport()->height());

  // An odd width: (width − 590) / 2 still rounds down, as the formula above does.
  page.resize(1301, 500);
  QApplication::processEvents();
  for (const QGroupBox* g : groups) EXPECT_EQ(g->x(), (page.AdvScrollBox1()->width() - 590) / 2);
}

TEST(InputPage, NarrowPageStartsTheGroupsAtTheLeftEdgeAndScrolls) {
  InputPage page;
  page.resize(400, 500);
  page.show();
  QApplication::processEvents();
  // At 400 pixels the scroll box is narrower than the 590-pixel groups, so every group starts at
  // the left edge.
  for (const QGroupBox* g : {page.AdvPanel2(), page.AdvPanel3(), page.AdvPanel1()}) EXPECT_EQ(g->x(), 0);
  // The right part of every group is reached by scrolling.
  const QScrollBar* bar = page.AdvScrollBox1()->horizontalScrollBar();
  EXPECT_TRUE(bar->isVisible());
  // The scroll range must cover at least the part of a group that lies beyond the viewport.
  EXPECT_GE(bar->maximum(), 590 - page.AdvScrollBox1()->viewport()->width());
  EXPECT_GT(bar->maximum(), 0);
}

}  // namespace
}  // namespace app
