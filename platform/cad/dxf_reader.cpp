/*
 * Parses an ASCII DXF tag stream into a new Drawing by recursive descent: Run expects SECTION
 * blocks up to EOF, and each section reader consumes its tags up to ENDSEC. Reader owns the tag
 * reader, the text decoder, the drawing under construction and the maps from style names to
 * indexes and of known layers, and it counts everything it passes over into the caller's report.
 * HEADER sets the decoder's version and code page, so strings are decoded correctly only when they
 * follow the header. Text entities find their style by name in styleIndex_, so only styles from a
 * TABLES section read earlier resolve. Every structural error throws DrawingLoadError.
 */
#include "platform/cad/dxf_reader.h"

#include "platform/cad/dxf_tags.h"
#include "platform/cad/dxf_text.h"
#include "platform/cad/load_error.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace cad {
namespace {

constexpr std::string_view kBinarySentinel = "AutoCAD Binary DXF";

[[noreturn]] void Truncated() {
  throw DrawingLoadError(QStringLiteral("DXF 파일이 끝 표시(EOF) 없이 끊겼습니다."));
}

class Reader {
 public:
  Reader(std::string_view data, DxfReadReport& report) : tags_(data), report_(report) {}

  std::unique_ptr<Drawing> Run() {
    drawing_ = std::make_unique<Drawing>();
    DxfTag tag;
    bool any = false;
    while (tags_.Next(tag)) {
      any = true;
      // Group 999 is a comment line and may stand between sections.
      if (tag.code == 999) continue;
      if (tag.code != 0) Unexpected(tag);
      const std::string_view what = DxfTrimmed(tag.value);
      if (what == "EOF") return std::move(drawing_);
      if (what != "SECTION") Unexpected(tag);
      Section();
    }
    // Reaching the end of the data is never a success: a file with no tags is reported as empty,
    // any other file as cut short, since only EOF returns the drawing.
    if (!any) throw DrawingLoadError(QStringLiteral("DXF 파일이 비어 있습니다."));
    Truncated();
  }

 private:
  [[noreturn]] static void Unexpected(const DxfTag& tag) {
    throw DrawingLoadError(
        QStringLiteral("DXF 파일의 %1번째 줄에 알 수 없는 구조가 있습니다.").arg(tag.line));
  }

  void Skip(const std::string& kind) { ++report_.skipped[kind]; }

  // Returns true or throws, so each loop written as while (NextTag(...)) ends only by a return or
  // an exception.
  bool NextTag(DxfTag& tag) {
    if (!tags_.Next(tag)) Truncated();
    return true;
  }

  // Reads the tags up to the next group code 0, which stays unread.
  void Collect(std::vector<DxfTag>& out) {
    out.clear();
    DxfTag tag;
    while (NextTag(tag)) {
      if (tag.code == 0) {
        // The code 0 tag starts the next entity or entry; pushing it back lets the caller read it
        // as its next tag.
        tags_.PushBack(tag);
        return;
      }
      out.push_back(tag);
    }
  }

  void Section() {
    DxfTag tag;
    NextTag(tag);
    if (tag.code != 2) Unexpected(tag);
    // The tag after SECTION has to be group 2 and holds the section's name.
    const std::string name(DxfTrimmed(tag.value));
    if (name == "HEADER") {
      Header();
    } else if (name == "TABLES") {
      Tables();
    } else if (name == "ENTITIES") {
      Entities();
    } else {
      // In BLOCKS each block definition is counted under "BLOCK"; the section is counted as well,
      // e.g. under "SECTION BLOCKS".
      if (name == "BLOCKS") CountBlocks();
      else SkipToEndSection();
      Skip("SECTION " + name);
    }
  }

  void SkipToEndSection() {
    DxfTag tag;
    while (NextTag(tag)) {
      if (tag.code == 0 && DxfTrimmed(tag.value) == "ENDSEC") return;
    }
  }

  void CountBlocks() {
    DxfTag tag;
    while (NextTag(tag)) {
      if (tag.code != 0) continue;
      const std::string_view v = DxfTrimmed(tag.value);
      if (v == "ENDSEC") return;
      if (v == "BLOCK") Skip("BLOCK");
    }
  }

  void Header() {
    DxfTag tag;
    // variable holds the name given by the most recent group 9; each value tag that follows
    // applies to it by its group code.
    std::string_view variable;
    while (NextTag(tag)) {
      if (tag.code == 0) {
        if (DxfTrimmed(tag.value) == "ENDSEC") return;
        Unexpected(tag);
      }
      if (tag.code == 9) {
        variable = DxfTrimmed(tag.value);
        continue;
      }
      if (variable == "$ACADVER" && tag.code == 1) {
        report_.version = std::string(DxfTrimmed(tag.value));
        decoder_.SetVersion(report_.version);
      } else if (variable == "$DWGCODEPAGE" && tag.code == 3) {
        decoder_.SetCodePage(DxfTrimmed(tag.value));
      }
    }
  }

  void Tables() {
    DxfTag tag;
    while (NextTag(tag)) {
      // Tags between tables with a code other than 0 are passed over.
      if (tag.code != 0) continue;
      const std::string_view v = DxfTrimmed(tag.value);
      if (v == "ENDSEC") return;
      if (v != "TABLE") Unexpected(tag);
      Table();
    }
  }

  void Table() {
    DxfTag tag;
    // The table's name comes from the tag after TABLE, without a check of its group code.
    NextTag(tag);
    const std::string table(DxfTrimmed(tag.value));
    std::vector<DxfTag> fields;
    Collect(fields);  // the table's own head
    while (NextTag(tag)) {
      // Collect leaves a code 0 tag unread, so this is the start of the next entry or ENDTAB.
      const std::string entry(DxfTrimmed(tag.value));
      if (entry == "ENDTAB") return;
      if (entry == "ENDSEC" || entry == "EOF") Unexpected(tag);
      Collect(fields);
      if (entry == "LAYER" && table == "LAYER") {
        LayerEntry(fields);
      } else if (entry == "STYLE" && table == "STYLE") {
        StyleEntry(fields);
      } else {
        // Entries that do not match their table, or of other tables, are counted, e.g. as "TABLE
        // VPORT".
        Skip("TABLE " + entry);
      }
    }
  }

  void LayerEntry(const std::vector<DxfTag>& fields) {
    Layer layer;
    layer.name.clear();
    for (const DxfTag& f : fields) {
      // Groups from 1000 up are extended data and do not describe the layer.
      if (f.code >= 1000) break;
      switch (f.code) {
        case 2: layer.name = decoder_.Decode(f.value); break;
        case 62: layer.color = DxfInt(f); break;
        // Bit 1 of the flags marks a frozen layer.
        case 70: layer.frozen = (DxfInt(f) & 1) != 0; break;
        default: break;
      }
    }
    const int existing = drawing_->FindLayer(layer.name);
    // A layer name that is already in the drawing takes the values of the later entry.
    if (existing >= 0) drawing_->LayerAt(existing) = layer;
    else drawing_->AddLayer(layer);
    knownLayers_.insert(layer.name);
  }

  void StyleEntry(const std::vector<DxfTag>& fields) {
    TextStyle style;
    QString family;
    bool acadXdata = false;
    for (const DxfTag& f : fields) {
      switch (f.code) {
        case 2: style.name = decoder_.Decode(f.value); break;
        case 3: style.primaryFont = decoder_.Decode(f.value); break;
        case 40: style.fixedHeight = DxfReal(f); break;
        case 41: style.widthFactor = DxfReal(f); break;
        // Group 1001 opens an application's extended data; only the first string (1000) inside the
        // ACAD group is taken as the font family.
        case 1001: acadXdata = DxfTrimmed(f.value) == "ACAD"; break;
        case 1000:
          if (acadXdata && family.isEmpty()) family = decoder_.Decode(f.value);
          break;
        default: break;
      }
    }
    // A TrueType style names its face in the extended data; the font file is only a file name.
    style.fontName = family.isEmpty() ? style.primaryFont : family;
    const int index = drawing_->AddStyle(style);
    // Every style is added to the drawing, but only the first style of a name is found by name
    // from text entities.
    if (!styleIndex_.contains(style.name)) styleIndex_.insert(style.name, index);
  }

  void Entities() {
    DxfTag tag;
    std::vector<DxfTag> fields;
    while (NextTag(tag)) {
      // Inside ENTITIES every tag the loop sees begins an entity, since Collect has consumed all
      // the others.
      if (tag.code != 0) Unexpected(tag);
      const std::string kind(DxfTrimmed(tag.value));
      if (kind == "ENDSEC") return;
      if (kind == "EOF") Truncated();
      Collect(fields);
      if (kind == "POLYLINE") {
        // A POLYLINE reads its own VERTEX and SEQEND entities that follow it.
        Polyline(fields);
        continue;
      }
      Entity entity;
      if (!Common(fields, entity)) {
        // Paper-space entities are counted by kind, e.g. "ENTITY LINE (PAPER SPACE)".
        Skip("ENTITY " + kind + " (PAPER SPACE)");
        continue;
      }
      if (kind == "POINT") entity.shape = PointShape{Point(fields, 10)};
      else if (kind == "LINE") entity.shape = LineShape{Point(fields, 10), Point(fields, 11)};
      else if (kind == "CIRCLE") entity.shape = CircleShape{Point(fields, 10), Real(fields, 40, 0.0)};
      else if (kind == "ARC") {
        entity.shape = ArcShape{Point(fields, 10), Real(fields, 40, 0.0), Real(fields, 50, 0.0), Real(fields, 51, 0.0)};
      } else if (kind == "SOLID") {
        entity.shape = SolidShape{{Point(fields, 10), Point(fields, 11), Point(fields, 12), Point(fields, 13)}};
      } else if (kind == "TEXT") {
        entity.shape = Text(fields);
      } else if (kind == "LWPOLYLINE") {
        entity.shape = LwPolyline(fields);
      } else {
        Skip("ENTITY " + kind);
        continue;
      }
      Add(std::move(entity));
    }
  }

  // Layer, colour and line weight; false for an entity of paper space.
  bool Common(const std::vector<DxfTag>& fields, Entity& entity) {
    for (const DxfTag& f : fields) {
      // Extended data (groups from 1000) ends the search, so its values never set the layer,
      // colour or weight.
      if (f.code >= 1000) break;
      switch (f.code) {
        case 8: entity.layer = decoder_.Decode(f.value); break;
        case 62: entity.color = DxfInt(f); break;
        case 370: entity.lineWeight = DxfInt(f); break;
        case 67:
          // Any non-zero group 67 marks paper space; the entity is left partly filled and the
          // caller drops it.
          if (DxfInt(f) != 0) return false;
          break;
        default: break;
      }
    }
    // An entity without a layer group lands on layer "0".
    if (entity.layer.isEmpty()) entity.layer = QStringLiteral("0");
    return true;
  }

  static const DxfTag* Find(const std::vector<DxfTag>& fields, int code) {
    for (const DxfTag& f : fields) {
      // Only the first occurrence of a code counts, and codes within extended data are never
      // found.
      if (f.code >= 1000) return nullptr;
      if (f.code == code) return &f;
    }
    return nullptr;
  }

  static double Real(const std::vector<DxfTag>& fields, int code, double fallback) {
    const DxfTag* f = Find(fields, code);
    return f ? DxfReal(*f) : fallback;
  }

  static int Int(const std::vector<DxfTag>& fields, int code, int fallback) {
    const DxfTag* f = Find(fields, code);
    return f ? DxfInt(*f) : fallback;
  }

  static Vec3 Point(const std::vector<DxfTag>& fields, int xCode) {
    // The y and z codes lie 10 and 20 above the x code: 10/20/30 for the first point, 11/21/31 for
    // the second.
    return {Real(fields, xCode, 0.0), Real(fields, xCode + 10, 0.0), Real(fields, xCode + 20, 0.0)};
  }

  TextShape Text(const std::vector<DxfTag>& fields) {
    TextShape t;
    t.insertion = Point(fields, 10);
    // Without a second alignment point the text is aligned at its insertion point.
    t.alignment = Find(fields, 11) ? Point(fields, 11) : t.insertion;
    t.height = Real(fields, 40, 1.0);
    t.rotation = static_cast<float>(Real(fields, 50, 0.0));
    t.widthFactor = Real(fields, 41, 1.0);
    const int h = Int(fields, 72, 0);
    const int v = Int(fields, 73, 0);
    // Alignment codes outside the known range fall back to 0.
    t.hAlign = static_cast<std::uint8_t>(h >= 0 && h <= kAlignFit ? h : 0);
    t.vAlign = static_cast<std::uint8_t>(v >= 0 && v <= kAlignTop ? v : 0);
    if (const DxfTag* f = Find(fields, 1)) t.value = decoder_.Decode(f->value);
    // A style name not found in the tables gives style -1.
    if (const DxfTag* f = Find(fields, 7)) t.style = styleIndex_.value(decoder_.Decode(f->value), -1);
    return t;
  }

  PolylineShape LwPolyline(const std::vector<DxfTag>& fields) {
    PolylineShape p;
    p.closed = (Int(fields, 70, 0) & 1) != 0;
    p.width = Real(fields, 43, 0.0);
    const double elevation = Real(fields, 38, 0.0);
    for (const DxfTag& f : fields) {
      if (f.code >= 1000) break;
      // Each group 10 starts a vertex and the following group 20 sets its y; a 20 before any 10 is
      // ignored, and z is the polyline's elevation.
      if (f.code == 10) p.vertices.push_back({DxfReal(f), 0.0, elevation});
      else if (f.code == 20 && !p.vertices.empty()) p.vertices.back().y = DxfReal(f);
    }
    return p;
  }

  void Polyline(const std::vector<DxfTag>& head) {
    Entity entity;
    const bool modelSpace = Common(head, entity);
    const int flags = Int(head, 70, 0);
    PolylineShape p;
    p.closed = (flags & 1) != 0;
    const double startWidth = Real(head, 40, 0.0);
    // A single width is kept only when start and end widths are equal; otherwise the width is 0.
    p.width = startWidth == Real(head, 41, 0.0) ? startWidth : 0.0;
    const double elevation = Real(head, 30, 0.0);
    // Flag 8 marks a 3D polyline, whose vertices keep their own z; the others take the elevation
    // from the head.
    const bool is3d = (flags & 8) != 0;
    // Meshes and polyface meshes are not outlines.
    const bool mesh = (flags & (16 | 64)) != 0;

    DxfTag tag;
    std::vector<DxfTag> fields;
    // Vertices are read even for polylines that are dropped later, so the stream moves past all of
    // them.
    while (NextTag(tag)) {
      const std::string_view kind = DxfTrimmed(tag.value);
      if (kind == "SEQEND") {
        // The SEQEND tags are read and thrown away.
        Collect(fields);
        break;
      }
      if (kind != "VERTEX") {
        tags_.PushBack(tag);  // a polyline without SEQEND ends at the next entity
        break;
      }
      Collect(fields);
      Vec3 v = Point(fields, 10);
      if (!is3d) v.z = elevation;
      p.vertices.push_back(v);
    }
    if (!modelSpace) {
      Skip("ENTITY POLYLINE (PAPER SPACE)");
      return;
    }
    if (mesh) {
      Skip("ENTITY POLYLINE (MESH)");
      return;
    }
    entity.shape = std::move(p);
    Add(std::move(entity));
  }

  void Add(Entity entity) {
    // knownLayers_ starts with "0" and records every layer table entry, so LayerByName is called
    // once for each other layer name that entities use.
    if (!knownLayers_.contains(entity.layer)) {
      drawing_->LayerByName(entity.layer);
      knownLayers_.insert(entity.layer);
    }
    drawing_->AddEntity(std::move(entity));
  }

  DxfTagReader tags_;
  DxfReadReport& report_;
  DxfTextDecoder decoder_;
  std::unique_ptr<Drawing> drawing_;
  QHash<QString, int> styleIndex_;
  QSet<QString> knownLayers_{QStringLiteral("0")};
};

}  // namespace

// Adds the counts of all skipped kinds; 0 for an empty report.
int DxfReadReport::SkippedTotal() const {
  int n = 0;
  for (const auto& [kind, count] : skipped) n += count;
  return n;
}

std::unique_ptr<Drawing> ReadDxf(std::string_view data, DxfReadReport* report) {
  // The test looks only at the start of the data; a shorter input compares only its own bytes and
  // does not match.
  if (data.substr(0, kBinarySentinel.size()) == kBinarySentinel) {
    throw DrawingLoadError(QStringLiteral("이진 DXF 파일은 읽을 수 없습니다. ASCII DXF로 저장한 파일이 필요합니다."));
  }
  DxfReadReport local;
  // A local report takes the counts when the caller passes none, so Reader always has one to write
  // to.
  Reader reader(data, report ? *report : local);
  return reader.Run();
}

}  // namespace cad
