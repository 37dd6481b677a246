#pragma once
// Reads an ASCII DXF drawing (AC1009 to AC1032) into a new drawing database: the layer and style
// tables and the entities of model space that the database knows. Everything else is skipped and
// counted, so a caller can tell what the file held beyond the drawing.

#include "platform/cad/drawing.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace cad {

struct DxfReadReport {
  std::string version;  // $ACADVER, empty when the file has no header
  // What was passed over, by kind: "ENTITY MTEXT", "SECTION OBJECTS", "TABLE VPORT", "BLOCK", ...
  std::map<std::string, int> skipped;
  int SkippedTotal() const;
};

// Throws DrawingLoadError for a file that is not a whole ASCII DXF drawing (garbage, a binary DXF,
// a file cut short before its end marker, a value that is not a number).
std::unique_ptr<Drawing> ReadDxf(std::string_view data, DxfReadReport* report = nullptr);

}  // namespace cad
