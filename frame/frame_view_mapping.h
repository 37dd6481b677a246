#pragma once
// The overlay painters' view of a drawing frame: its coordinate conversions at the present scale.

#include "frame/view_mapping.h"

namespace frame {

class TframePaintBox;

// Conversions that ask the frame each time, so they follow every zoom and pan. While the frame holds
// no drawing, drawingToScreen gives no pixel. The frame must outlive the mapping.
ViewMapping FrameViewMapping(const TframePaintBox& frame);

}  // namespace frame
