#pragma once
// The overlay painters' view of a drawing frame: its coordinate conversions at the present scale.

#include "frame/view_mapping.h"

namespace frame {

class TframePaintBox;

// Conversions that ask the frame each time, so they follow every zoom and pan. drawingToScreen gives
// the frame's whole pixels, also beyond the range the frame clamps its own to, and no pixel while the
// frame holds no drawing. The frame must outlive the mapping.
ViewMapping FrameViewMapping(const TframePaintBox& frame);

}  // namespace frame
