/*
 * Gives GoogleTest printers for the drawing database's vectors, layers, shapes and entities, so a
 * failed comparison shows coordinates and fields rather than raw bytes. They sit in namespace cad
 * beside the types, so GoogleTest finds them by argument-dependent lookup. The entity printer
 * calls the shape printer, which picks a branch for the variant's alternative and prints each
 * point through the vector printer.
 */
#pragma once
// Readable failure output for the drawing database's values in GoogleTest messages.

#include "platform/cad/drawing.h"

#include <ostream>

namespace cad {

inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

inline void PrintTo(const Layer& l, std::ostream* os) {
  *os << "Layer{" << l.name.toStdString() << ", colour " << l.color << (l.frozen ? ", frozen" : "") << "}";
}

inline void PrintTo(const Shape& shape, std::ostream* os) {
  // Each alternative is tested by its exact type; the final else takes whatever is left, so it
  // must be the text shape with its fields.
  std::visit(
      [os](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, PointShape>) {
          *os << "POINT ";
          PrintTo(s.at, os);
        } else if constexpr (std::is_same_v<T, LineShape>) {
          *os << "LINE ";
          PrintTo(s.start, os);
          PrintTo(s.end, os);
        } else if constexpr (std::is_same_v<T, PolylineShape>) {
          *os << "POLYLINE" << (s.closed ? " closed" : "") << " width " << s.width;
          for (const Vec3& v : s.vertices) PrintTo(v, os);
        } else if constexpr (std::is_same_v<T, CircleShape>) {
          *os << "CIRCLE ";
          PrintTo(s.center, os);
          *os << " r " << s.radius;
        } else if constexpr (std::is_same_v<T, ArcShape>) {
          *os << "ARC ";
          PrintTo(s.center, os);
          *os << " r " << s.radius << " " << s.startAngle << ".." << s.endAngle;
        } else if constexpr (std::is_same_v<T, SolidShape>) {
          *os << "SOLID";
          for (const Vec3& v : s.corners) PrintTo(v, os);
        } else {
          *os << "TEXT \"" << s.value.toStdString() << "\" at ";
          PrintTo(s.insertion, os);
          *os << " align ";
          PrintTo(s.alignment, os);
          *os << " h " << s.height << " rot " << s.rotation << " wf " << s.widthFactor << " " << int(s.hAlign) << "/"
              << int(s.vAlign) << " style " << s.style;
        }
      },
      shape);
}

inline void PrintTo(const Entity& e, std::ostream* os) {
  *os << "{" << e.layer.toStdString() << " colour " << e.color << " lw " << e.lineWeight << " ";
  PrintTo(e.shape, os);
  *os << "}";
}

}  // namespace cad
