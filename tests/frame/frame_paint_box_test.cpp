/*
 * Tests the TframePaintBox frame: its start-up drawing, loading drawings, mouse messages,
 * coordinate conversions, view release and markers. A frame is built from a message port, an
 * optional parent and a program directory, and its constructor loads Init.dll from that directory.
 * A missing or unreadable Init.dll gives one warning, and the frame still works with a fallback
 * drawing. LoadDrawing replaces the drawing and zooms to its extents, while a failed load throws
 * cad::DrawingLoadError, keeps the old drawing and hides the view. Mouse events on the view go to
 * NotifyWindow as a message id plus an "x,y,Tag" text. ReleaseView frees the view, drawing and
 * overlays only once NotifyWindow is null, and after that every call does nothing.
 */
#include "frame/frame_paint_box.h"

#include "frame_test_support.h"
#include "platform/cad/load_error.h"
#include "platform/ui/recording_message_port.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>

namespace frame {
namespace {

using test::RecordingReceiver;

class FramePaintBoxTest : public ::testing::Test {
 protected:
  // Each test gets a fresh temporary directory with the page template saved as DXF under the name
  // f001.dll. LoadDrawing still reads it, so the file name does not decide how it is parsed.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    page_ = dir_.filePath(QStringLiteral("f001.dll"));
    cad::SaveDxfFile(test::PageTemplate(), page_);
  }

  // Returns the path even if opening failed, because EXPECT_TRUE only records the failure. The
  // file closes when f goes out of scope, so the bytes are on disk before the caller uses the
  // path.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }

  QTemporaryDir dir_;
  QString page_;
  // Collects the warnings the frames report, so tests can check for none or exactly one.
  ui::RecordingMessagePort messages_;
};

// APP_DIR holds a readable Init.dll, so no warning is recorded. The start-up drawing has no
// entities and a single layer, and the view options are at their defaults.
TEST_F(FramePaintBoxTest, StartsWithTheEmptyDrawingBesideTheProgram) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  ASSERT_NE(frame.GetCadImage(), nullptr);
  EXPECT_TRUE(frame.GetCadImage()->Entities().empty());
  EXPECT_EQ(frame.GetCadImage()->Layers().size(), 1u);
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_EQ(frame.NotifyWindow, nullptr);
  EXPECT_EQ(frame.Tag, 0);
  EXPECT_FALSE(frame.GetShowGrid());
  EXPECT_FALSE(frame.GetShowScaleBar());
  EXPECT_EQ(frame.GetScaleBarLength(), 20.0);
}

// The empty content means no Init.dll is written at all. The other content starts with an AC1018
// header that cannot be read, and the warning must quote that header as well as the file name.
TEST_F(FramePaintBoxTest, AMissingOrBrokenInitDrawingIsReportedOnceAndTheFrameStillWorks) {
  for (const QByteArray& content : {QByteArray(), QByteArray("AC1018 a drawing we cannot read")}) {
    QTemporaryDir exeDir;
    if (!content.isEmpty()) {
      QFile f(exeDir.filePath(QStringLiteral("Init.dll")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(content);
    }
    ui::RecordingMessagePort messages;
    // Both frames are built from the same directory and report to the same port, yet only one
    // warning is recorded.
    TframePaintBox first(messages, nullptr, exeDir.path());
    TframePaintBox second(messages, nullptr, exeDir.path());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, ui::RecordedMessage::Kind::Warning);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("Init.dll")));
    if (!content.isEmpty()) {
      EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("AC1018")));
    }

    ASSERT_NE(second.GetCadImage(), nullptr);
    // The fallback drawing accepts entities. A later LoadDrawing replaces it completely, so the
    // point added here is not among the template's five entities.
    second.AddPointEntity(Qt::black, 0, 1, 2, 0, QStringLiteral("P"));
    EXPECT_EQ(second.GetCadImage()->Entities().size(), 1u);
    second.LoadDrawing(page_);
    EXPECT_EQ(second.GetCadImage()->Entities().size(), 5u);
  }
}

// The zoom after loading is the fit-to-size scale times kZoomExtentsFactor. For example, if
// FitToSize gives scale s, the loaded view has s·kZoomExtentsFactor, and ZoomExtents returns to
// that same value.
TEST_F(FramePaintBoxTest, LoadDrawingShowsTheDrawingZoomedToItsExtents) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.resize(400, 300);
  frame.LoadDrawing(page_);
  ASSERT_NE(frame.GetCadImage(), nullptr);
  EXPECT_EQ(frame.GetCadImage()->Entities().size(), 5u);
  EXPECT_FALSE(frame.sgPaintBox()->isHidden());
  const double zoomed = frame.sgPaintBox()->Scale();
  frame.FitToSize();
  const double fitted = frame.sgPaintBox()->Scale();
  EXPECT_NEAR(zoomed, fitted * TframePaintBox::kZoomExtentsFactor, 1e-12);
  frame.ZoomExtents();
  EXPECT_NEAR(frame.sgPaintBox()->Scale(), zoomed, 1e-12);
  // The zoomed page is still whole in the view.
  double left = 0, top = 0, right = 0, bottom = 0;
  // The page's corners (0, 297) and (210, 0) must map inside the 400 × 300 pixel view.
  frame.DrawingToScreen(0, 297, left, top);
  frame.DrawingToScreen(210, 0, right, bottom);
  EXPECT_GE(left, 0);
  EXPECT_GE(top, 0);
  EXPECT_LE(right, 400);
  EXPECT_LE(bottom, 300);
}

TEST_F(FramePaintBoxTest, AFailedLoadKeepsThePreviousDrawing) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.LoadDrawing(page_);
  // Each failed load must leave this exact object in place, not just an equal copy.
  const cad::Drawing* before = frame.GetCadImage();
  QByteArray whole;
  {
    QFile f(page_);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    whole = f.readAll();
  }
  struct Case {
    const char* name;
    QString path;
    const char* mentions;
  };
  // The DWG case passes an explicit length of 11 so that the zero bytes after AC1027 are kept.
  // Without the length, QByteArray would stop at the first NUL.
  const Case cases[] = {
      {"dwg", WriteFile(QStringLiteral("f0021.dll"), QByteArray("AC1027\0\0\0\0\0", 11)), "AC1027"},
      {"truncated", WriteFile(QStringLiteral("f0022.dll"), whole.left(whole.size() / 2)), "DXF"},
      {"garbage", WriteFile(QStringLiteral("f0031.dll"), QByteArray("\x00\x01\x02\xff garbage", 12)), "DXF"},
      {"missing", dir_.filePath(QStringLiteral("f0032.dll")), "f0032.dll"},
  };
  // Each failure hides the view. SetViewVisible(true) at the end of each pass shows it again, so
  // the next case's isHidden check proves that case hid it again.
  for (const Case& c : cases) {
    try {
      frame.LoadDrawing(c.path);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const cad::DrawingLoadError& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromLatin1(c.mentions))) << c.name << ": " << e.Message().toStdString();
    }
    EXPECT_EQ(frame.GetCadImage(), before) << c.name;
    EXPECT_EQ(frame.GetCadImage()->Entities().size(), 5u) << c.name;
    EXPECT_TRUE(frame.sgPaintBox()->isHidden()) << c.name;
    frame.SetViewVisible(true);
    EXPECT_FALSE(frame.sgPaintBox()->isHidden()) << c.name;
  }
}

// A frame whose view shows the drawing point (12.5, -20) at its centre pixel (100, 80), two pixels a unit.
class FrameMouseTest : public FramePaintBoxTest {
 protected:
  // The frame is shown and exposed before any events are sent. A scale of 2 with the centre on
  // (12.5, -20) makes pixel (100, 80) that point. Drawing y grows upward, so pixel (102, 76) is x
  // = 12.5 + 2/2 = 13.5 and y = -20 + 4/2 = -18.
  void SetUp() override {
    FramePaintBoxTest::SetUp();
    frame_ = std::make_unique<TframePaintBox>(messages_, nullptr, QStringLiteral(APP_DIR));
    frame_->resize(200, 160);
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    frame_->sgPaintBox()->SetScale(2.0);
    frame_->sgPaintBox()->CenterOn(12.5, -20.0);
    frame_->NotifyWindow = &receiver_;
    frame_->Tag = 3;
  }
  // NotifyWindow is cleared first because ReleaseView leaves everything in place while a receiver
  // is still set.
  void TearDown() override {
    frame_->NotifyWindow = nullptr;
    frame_->ReleaseView();
  }

  // The event carries both the local position and the matching global one. QApplication::sendEvent
  // delivers it synchronously, so the receiver has its message as soon as Send returns.
  void Send(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* view = frame_->sgPaintBox();
    QMouseEvent e(type, QPointF(at), view->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view, &e);
  }

  // Declared before frame_, so the receiver is destroyed after the frame that points to it.
  RecordingReceiver receiver_;
  std::unique_ptr<TframePaintBox> frame_;
};

struct MouseCase {
  const char* name;
  QEvent::Type type;
  QPoint at;
  Qt::MouseButton button;
  Qt::MouseButtons buttons;
  // The expected message id. text is the expected "x,y,Tag" with three decimals, where Tag is 3
  // from SetUp.
  int message;
  const char* text;
};

// A move with the left button held is a drag, even if the right button is held too. A move with
// only the right button held is a plain move. Left and middle presses give VIEW_MOUSEDOWN and a
// right press gives VIEW_RMOUSEDOWN. A release sends nothing, so one message is expected per case.
// For example, the press at (0, 0) gives 12.5 - 100/2 = -37.5 and -20 + 80/2 = 20.
TEST_F(FrameMouseTest, MovesAndPressesGiveTheirMessagesAndTexts) {
  const MouseCase cases[] = {
      {"move", QEvent::MouseMove, {100, 80}, Qt::NoButton, Qt::NoButton, VIEW_MOUSEMOVE, "12.500,-20.000,3"},
      {"drag", QEvent::MouseMove, {102, 76}, Qt::NoButton, Qt::LeftButton, VIEW_MOUSEDRAG, "13.500,-18.000,3"},
      {"drag with more", QEvent::MouseMove, {101, 80}, Qt::NoButton, Qt::LeftButton | Qt::RightButton,
       VIEW_MOUSEDRAG, "13.000,-20.000,3"},
      {"right held", QEvent::MouseMove, {100, 81}, Qt::NoButton, Qt::RightButton, VIEW_MOUSEMOVE, "12.500,-20.500,3"},
      {"left press", QEvent::MouseButtonPress, {0, 0}, Qt::LeftButton, Qt::LeftButton, VIEW_MOUSEDOWN,
       "-37.500,20.000,3"},
      {"middle press", QEvent::MouseButtonPress, {100, 80}, Qt::MiddleButton, Qt::MiddleButton, VIEW_MOUSEDOWN,
       "12.500,-20.000,3"},
      {"right press", QEvent::MouseButtonPress, {120, 80}, Qt::RightButton, Qt::RightButton, VIEW_RMOUSEDOWN,
       "22.500,-20.000,3"},
  };
  for (const MouseCase& c : cases) {
    receiver_.got.clear();
    Send(c.type, c.at, c.button, c.buttons);
    Send(QEvent::MouseButtonRelease, c.at, c.button, Qt::NoButton);
    ASSERT_EQ(receiver_.got.size(), 1u) << c.name;
    EXPECT_EQ(receiver_.got[0].first, c.message) << c.name;
    EXPECT_EQ(receiver_.got[0].second, QString::fromLatin1(c.text)) << c.name;
    // The frame keeps the last text it sent in LastMouseText.
    EXPECT_EQ(frame_->LastMouseText, QString::fromLatin1(c.text)) << c.name;
  }
}

// Both the C locale and Qt's default locale are switched to German. Both are restored before the
// skip and before any assertion, so no early exit leaves them changed for other tests. The second
// move gives 12.5 + 3/2 = 14 and -20 + 3/2 = -18.5, still written with points.
TEST_F(FrameMouseTest, TextsKeepTheDecimalPointUnderADecimalCommaLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  Send(QEvent::MouseMove, {100, 80}, Qt::NoButton, Qt::NoButton);
  Send(QEvent::MouseMove, {103, 77}, Qt::NoButton, Qt::NoButton);
  QLocale::setDefault(QLocale::c());
  std::setlocale(LC_ALL, saved.c_str());
  if (!comma) GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
  ASSERT_EQ(receiver_.got.size(), 2u);
  EXPECT_EQ(receiver_.got[0].second, QStringLiteral("12.500,-20.000,3"));
  EXPECT_EQ(receiver_.got[1].second, QStringLiteral("14.000,-18.500,3"));
}

// A left double click sends VIEW_DBLCLICK with the text of the last move, (102, 80) →
// "13.500,-20.000,3". It then sends a press at the click point, (50, 50) → (-12.5, -5). Right and
// middle double clicks act as plain presses.
TEST_F(FrameMouseTest, OnlyTheLeftButtonDoubleClicks) {
  struct Case {
    const char* name;
    Qt::MouseButton button;
    std::vector<std::pair<int, QString>> got;
  };
  const QString last = QStringLiteral("13.500,-20.000,3");
  const QString at = QStringLiteral("-12.500,-5.000,3");
  const Case cases[] = {
      {"left", Qt::LeftButton, {{VIEW_DBLCLICK, last}, {VIEW_MOUSEDOWN, at}}},
      {"right", Qt::RightButton, {{VIEW_RMOUSEDOWN, at}}},
      {"middle", Qt::MiddleButton, {{VIEW_MOUSEDOWN, at}}},
  };
  for (const Case& c : cases) {
    // The move is repeated in every case so LastMouseText is the same for each. The list is
    // cleared after it so the move's own message is not compared.
    Send(QEvent::MouseMove, {102, 80}, Qt::NoButton, Qt::NoButton);
    receiver_.got.clear();
    Send(QEvent::MouseButtonDblClick, {50, 50}, c.button, c.button);
    Send(QEvent::MouseButtonRelease, {50, 50}, c.button, Qt::NoButton);
    EXPECT_EQ(receiver_.got, c.got) << c.name;
  }
}

TEST_F(FrameMouseTest, DoubleClickSendsTheLastTextAndNothingGoesOutWithoutAReceiver) {
  Send(QEvent::MouseMove, {102, 80}, Qt::NoButton, Qt::NoButton);
  Send(QEvent::MouseButtonDblClick, {50, 50}, Qt::LeftButton, Qt::LeftButton);
  // The list is not cleared after the move here, so the move's message is the first of the three.
  ASSERT_EQ(receiver_.got.size(), 3u);
  EXPECT_EQ(receiver_.got[1], std::make_pair(VIEW_DBLCLICK, QStringLiteral("13.500,-20.000,3")));
  EXPECT_EQ(receiver_.got[2].first, VIEW_MOUSEDOWN);  // the second press of the double click

  receiver_.got.clear();
  frame_->NotifyWindow = nullptr;
  // With no receiver nothing is sent, but LastMouseText is still updated: (10, 10) → 12.5 - 90/2 =
  // -32.5 and -20 + 70/2 = 15.
  Send(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
  EXPECT_TRUE(receiver_.got.empty());
  EXPECT_EQ(frame_->LastMouseText, QStringLiteral("-32.500,15.000,3"));
}

TEST_F(FrameMouseTest, AFreshFrameDoubleClickedCarriesAnEmptyText) {
  // This frame is never shown and never moved over, so it has no last text yet.
  TframePaintBox fresh(messages_, nullptr, QStringLiteral(APP_DIR));
  RecordingReceiver r;
  fresh.NotifyWindow = &r;
  // The double click comes first; the press that belongs to it follows.
  QMouseEvent e(QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(fresh.sgPaintBox(), &e);
  ASSERT_EQ(r.got.size(), 2u);
  EXPECT_EQ(r.got[0], std::make_pair(VIEW_DBLCLICK, QString()));
  EXPECT_EQ(r.got[1].first, VIEW_MOUSEDOWN);
  fresh.NotifyWindow = nullptr;
}

// DrawingToScreen rounds toward zero to whole pixels, and ScreenToDrawing truncates the pixels
// before converting. For example, 102.9 becomes 102 and then 13.5. Lengths use the absolute value:
// 3.7 × 2 = 7.4 gives 7 pixels. A length of 9.9 pixels is cut to 9, giving 4.5 units.
TEST_F(FrameMouseTest, ConversionsBetweenPixelsAndTheDrawing) {
  double px = -1, py = -1;
  frame_->DrawingToScreen(13.5, -18.0, px, py);
  EXPECT_EQ(px, 102.0);
  EXPECT_EQ(py, 76.0);
  frame_->DrawingToScreen(13.7, -18.2, px, py);  // 102.4, 76.4: whole pixels
  EXPECT_EQ(px, 102.0);
  EXPECT_EQ(py, 76.0);

  double x = 0, y = 0;
  frame_->ScreenToDrawing(102.9, 76.9, x, y);  // truncated to (102, 76)
  EXPECT_EQ(x, 13.5);
  EXPECT_EQ(y, -18.0);

  EXPECT_EQ(frame_->DrawingLengthToPixels(3.7), 7.0);
  EXPECT_EQ(frame_->DrawingLengthToPixels(-3.7), 7.0);
  EXPECT_EQ(frame_->PixelsToDrawingLength(9.0), 4.5);
  EXPECT_EQ(frame_->PixelsToDrawingLength(9.9), 4.5);

  // Far away: clamped, never wrapped round to the other side.
  frame_->DrawingToScreen(1e300, -1e300, px, py);
  EXPECT_EQ(px, TframePaintBox::kPixelLimit);
  EXPECT_EQ(py, TframePaintBox::kPixelLimit);
  frame_->DrawingToScreen(-1e20, 1e20, px, py);
  EXPECT_EQ(px, -TframePaintBox::kPixelLimit);
  EXPECT_EQ(py, -TframePaintBox::kPixelLimit);
  // A NaN or huge pixel input still yields finite drawing coordinates.
  frame_->ScreenToDrawing(std::numeric_limits<double>::quiet_NaN(), 1e300, x, y);
  EXPECT_TRUE(std::isfinite(x) && std::isfinite(y));
  EXPECT_TRUE(std::isfinite(frame_->DrawingLengthToPixels(1e300)));
}

TEST_F(FramePaintBoxTest, ReleaseViewWaitsForTheReceiverToBeCleared) {
  RecordingReceiver r;
  auto frame = std::make_unique<TframePaintBox>(messages_, nullptr, QStringLiteral(APP_DIR));
  frame->LoadDrawing(page_);
  frame->AddPointMarker(18, Qt::black, 1, 1, 18, QStringLiteral("_MeasPts"), QStringLiteral("_MeasPts"));
  frame->NotifyWindow = &r;
  // With NotifyWindow still set, ReleaseView is ignored: the view, the drawing and the marker all
  // stay.
  frame->ReleaseView();
  ASSERT_NE(frame->sgPaintBox(), nullptr);
  ASSERT_NE(frame->GetCadImage(), nullptr);
  EXPECT_EQ(frame->Overlays().size(), 1u);

  frame->NotifyWindow = nullptr;
  frame->ReleaseView();
  EXPECT_EQ(frame->sgPaintBox(), nullptr);
  EXPECT_EQ(frame->GetCadImage(), nullptr);
  EXPECT_TRUE(frame->Overlays().empty());

  // Without a drawing nothing is converted, edited, written or shown, and nothing breaks.
  double px = 7, py = 8, x = 9, y = 10;
  frame->DrawingToScreen(1, 2, px, py);
  frame->ScreenToDrawing(1, 2, x, y);
  EXPECT_EQ(std::make_pair(px, py), std::make_pair(7.0, 8.0));
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(9.0, 10.0));
  EXPECT_EQ(frame->DrawingLengthToPixels(5), 0.0);
  frame->ZoomExtents();
  frame->FitToSize();
  frame->RefreshView();
  frame->SetViewVisible(true);
  frame->AddPointEntity(Qt::black, 0, 1, 2, 3, QStringLiteral("P"));
  frame->AddTextEntity(QStringLiteral("x"), 0, 1, 2, 3, 1, 0, 0, QStringLiteral("굴림"), Qt::black, 0, QStringLiteral("T"));
  frame->SetLayerText(QStringLiteral("A001"), QString(), QStringLiteral("y"));
  frame->DeleteLayerEntities(QStringLiteral("A001"));
  EXPECT_EQ(frame->FindOrCreateStyle(QStringLiteral("굴림")), -1);
  // SaveDxf without a drawing must not create the file.
  const QString out = dir_.filePath(QStringLiteral("none.dxf"));
  frame->SaveDxf(out);
  EXPECT_FALSE(QFile::exists(out));
  // After release, LoadDrawing neither restores a drawing nor records a warning.
  frame->LoadDrawing(page_);
  EXPECT_EQ(frame->GetCadImage(), nullptr);
  EXPECT_TRUE(messages_.messages.empty());
  frame.reset();
}

TEST_F(FramePaintBoxTest, FramesAreFreedWhateverTheOrderOfRelease) {
  // Every frame and every view is destroyed exactly once: the view when the frame lets it go or
  // else with its frame, the frame by its owner or by whoever made it without one. (Counted per
  // object, not per address: a freed frame's address is soon another's.)
  struct Count {
    // Counted through the destroyed signal, so each object counts once no matter where it was
    // freed.
    int frame = 0;
    int view = 0;
  };
  // Connections must be made while the view exists, because sgPaintBox is null after ReleaseView.
  // The Count objects are declared before every frame, so they outlive the lambdas that capture
  // them.
  const auto watch = [](TframePaintBox* frame, Count& count) {
    QObject::connect(frame, &QObject::destroyed, [&count] { ++count.frame; });
    QObject::connect(frame->sgPaintBox(), &QObject::destroyed, [&count] { ++count.view; });
  };
  Count child, unreleased, released;

  auto owner = std::make_unique<QWidget>();
  // Owned by the QWidget parent, so only owner.reset frees this frame.
  auto* childFrame = new TframePaintBox(messages_, owner.get(), QStringLiteral(APP_DIR));
  childFrame->LoadDrawing(page_);
  watch(childFrame, child);

  auto unreleasedFrame = std::make_unique<TframePaintBox>(messages_, nullptr, QStringLiteral(APP_DIR));
  unreleasedFrame->LoadDrawing(page_);
  watch(unreleasedFrame.get(), unreleased);
  unreleasedFrame.reset();
  EXPECT_EQ(unreleased.frame, 1);
  EXPECT_EQ(unreleased.view, 1);

  auto releasedFrame = std::make_unique<TframePaintBox>(messages_, nullptr, QStringLiteral(APP_DIR));
  watch(releasedFrame.get(), released);
  releasedFrame->ReleaseView();
  EXPECT_EQ(released.view, 1);  // at once, not with the frame
  EXPECT_EQ(released.frame, 0);
  // A second ReleaseView finds no view and frees nothing more.
  releasedFrame->ReleaseView();
  releasedFrame.reset();
  EXPECT_EQ(released.view, 1);
  EXPECT_EQ(released.frame, 1);

  // Releasing a child frame's view frees the view at once, but the frame waits for its parent.
  childFrame->ReleaseView();
  EXPECT_EQ(child.view, 1);
  EXPECT_EQ(child.frame, 0);
  owner.reset();
  EXPECT_EQ(child.frame, 1);
  EXPECT_EQ(child.view, 1);
}

// The view must be shown and exposed before grab gives real pixels.
TEST_F(FramePaintBoxTest, MarkersArePaintedOverTheDrawingAndReleasedWithTheView) {
  TframePaintBox frame(messages_, nullptr, QStringLiteral(APP_DIR));
  frame.resize(300, 300);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  frame.LoadDrawing(page_);
  // A red disc on the page's bottom border: the border is drawn first, the marker over it.
  frame.AddPointMarker(14, Qt::red, 105, 0, 12, QStringLiteral("_SelPtNo"), QString());
  double px = 0, py = 0;
  frame.DrawingToScreen(105, 0, px, py);
  // The pixel at the marker's own point must be pure red.
  QImage shot = frame.sgPaintBox()->grab().toImage();
  EXPECT_EQ(shot.pixel(int(px), int(py)), qRgb(255, 0, 0));

  // Markers outlive a new drawing until their owner clears them.
  frame.LoadDrawing(page_);
  ASSERT_EQ(frame.Overlays().size(), 1u);
  EXPECT_EQ(frame.Overlays()[0].Name, QStringLiteral("_SelPtNo"));
  // Overlays are removed by name. The pixel under the removed marker returns to the dark border
  // line.
  frame.RemoveOverlay(QStringLiteral("_SelPtNo"));
  shot = frame.sgPaintBox()->grab().toImage();
  EXPECT_LT(qGray(shot.pixel(int(px), int(py))), 160);  // the border again
  EXPECT_NE(shot.pixel(int(px), int(py)), qRgb(255, 0, 0));

  // ReleaseView, called with no receiver set, also clears the overlay list.
  frame.AddPointMarker(18, Qt::black, 1, 1, 18, QStringLiteral("_MeasPts"), QStringLiteral("_MeasPts"));
  frame.ReleaseView();
  EXPECT_TRUE(frame.Overlays().empty());
}

}  // namespace
}  // namespace frame
