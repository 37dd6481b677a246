#pragma once
// The page templates of the program are drawing files named *.dll next to the executable. Their
// extension, and the other extensions of drawings in the template format, are registered once with
// the drawing layer before any frame loads a drawing.

namespace frame {

// Safe to call any number of times.
void RegisterTemplateDrawingFormat();

}  // namespace frame
