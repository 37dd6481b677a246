#pragma once
// The messages a drawing frame sends about the mouse, and the receiver that takes them. A message
// is a plain synchronous call: the receiver's handler has run to its end when the frame goes on.

#include <QString>

namespace frame {

inline constexpr int VIEW_MOUSEMOVE = 0x850;
inline constexpr int VIEW_MOUSEDOWN = 0x851;
inline constexpr int VIEW_DBLCLICK = 0x852;
inline constexpr int VIEW_MOUSEDRAG = 0x85A;
inline constexpr int VIEW_RMOUSEDOWN = 0x869;

class FrameMessageReceiver {
 public:
  virtual ~FrameMessageReceiver() = default;
  // `text` is the mouse text "x,y,tag"; it lives only during the call.
  virtual void FrameMessage(int message, const QString& text) = 0;
};

// "%.3f,%.3f,%d" of the drawing point and the frame's tag, always with a decimal point: a decimal
// comma would split into wrong fields at the receiver.
QString MouseText(double x, double y, int tag);

}  // namespace frame
