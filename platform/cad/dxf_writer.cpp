/*
 * Turns a Drawing into an R12 DXF byte buffer. Writer first settles the bytes of every layer and
 * style name (NameLayers, NameStyles) into layerNames_, layers_ and styleNames_, so the tables and
 * the entities that refer to them spell each name the same way. It then emits HEADER, TABLES, an
 * empty BLOCKS section and ENTITIES through Out, which formats each group code and value pair with
 * CRLF line ends. SaveDxfFile builds the whole buffer before opening anything, so a non-finite
 * number throws before the target file is touched.
 */
#include "platform/cad/dxf_writer.h"

#include "platform/cad/dxf_text.h"

#include <QHash>
#include "platform/file/atomic_file.h"

#include <QSaveFile>
#include <QSet>

#include <charconv>
#include <cmath>
#include <string>

namespace cad {
namespace {

// Byte cap for table names and for every string written through Out::Text; Unique also shortens
// names against it before adding a suffix.
constexpr int kMaxNameBytes = 255;
// Names a table entry may carry in R12 beyond letters and digits.
constexpr std::string_view kNameSymbols = "$-_";

// True only for 1 to 31 UTF-16 units, each a letter, a digit or one of kNameSymbols; the u < 0x80
// test stops a non-ASCII unit from being narrowed to a char that matches a symbol, e.g. U+0124
// narrowing to '$'.
bool IsPlainName(const QString& name) {
  if (name.isEmpty() || name.size() > 31) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    const bool ok = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
                    (u < 0x80 && kNameSymbols.find(static_cast<char>(u)) != std::string_view::npos);
    if (!ok) return false;
  }
  return true;
}

// Characters a layer name must not hold in any DXF version.
bool IsForbiddenInName(char16_t c) {
  // Control characters below 0x20, DEL and the listed punctuation.
  return c < 0x20 || c == 0x7F || std::u16string_view(u"<>/\\\":;?*|=`").find(c) != std::u16string_view::npos;
}

// Accumulates the whole file in one buffer; every value line ends in CRLF.
class Out {
 public:
  explicit Out(std::size_t reserve) { buf_.reserve(static_cast<qsizetype>(reserve)); }

  // Right-aligned in three columns, as CAD programs write them.
  void Code(int code) {
    char tmp[16];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, code);
    // Pads to three columns, e.g. code 8 becomes "  8" and code 370 stays "370"; wider codes get
    // no padding.
    for (auto n = r.ptr - tmp; n < 3; ++n) buf_.append(' ');
    buf_.append(tmp, r.ptr - tmp);
    buf_.append("\r\n", 2);
  }
  void Str(int code, std::string_view value) {
    Code(code);
    buf_.append(value.data(), static_cast<qsizetype>(value.size()));
    buf_.append("\r\n");
  }
  void Bytes(int code, const QByteArray& value) {
    Code(code);
    buf_.append(value);
    buf_.append("\r\n");
  }
  void Text(int code, QStringView value) { Bytes(code, EncodeDxfText(value, kMaxNameBytes)); }
  void Int(int code, int value) {
    char tmp[16];
    const auto r = std::to_chars(tmp, tmp + sizeof tmp, value);
    Str(code, std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp)));
  }
  template <class Real>
  void RealValue(int code, Real value) {
    // A NaN or infinity aborts the whole write through the exception, so no half-valid file is
    // produced.
    if (!std::isfinite(value)) throw DxfWriteError("a coordinate or size is not a finite number");
    char tmp[64];
    // Two bytes are held back so ".0" can always be appended.
    auto r = std::to_chars(tmp, tmp + sizeof tmp - 2, value);
    std::string_view s(tmp, static_cast<std::size_t>(r.ptr - tmp));
    // Shortest form of an integral value has no point, e.g. 5.0 gives "5" and is written "5.0",
    // -3.0 gives "-3.0"; "1e+20" already has an 'e' and is kept.
    if (s.find_first_of(".e") == std::string_view::npos) {
      *r.ptr++ = '.';
      *r.ptr++ = '0';
      s = std::string_view(tmp, static_cast<std::size_t>(r.ptr - tmp));
    }
    Str(code, s);
  }
  void Real(int code, double value) { RealValue(code, value); }
  void Real(int code, float value) { RealValue(code, value); }
  void Point(int xCode, const Vec3& p) {
    Real(xCode, p.x);
    Real(xCode + 10, p.y);
    Real(xCode + 20, p.z);
  }

  // Moves the buffer out; the Out is empty afterwards.
  QByteArray Take() { return std::move(buf_); }

 private:
  QByteArray buf_;
};

class Writer {
 public:
  // Reserves about 160 bytes per entity plus 4096 for header and tables.
  explicit Writer(const Drawing& d) : d_(d), out_(d.Entities().size() * 160 + 4096) {}

  QByteArray Run() {
    // Naming must come before Tables, which writes layers_ and styleNames_, and before the
    // entities, which look up layerNames_.
    NameLayers();
    NameStyles();
    Header();
    Tables();
    out_.Str(0, "SECTION");
    out_.Str(2, "BLOCKS");
    out_.Str(0, "ENDSEC");
    out_.Str(0, "SECTION");
    out_.Str(2, "ENTITIES");
    for (const Entity& e : d_.Entities()) EntityOut(e);
    out_.Str(0, "ENDSEC");
    out_.Str(0, "EOF");
    return out_.Take();
  }

 private:
  // Two names that a CAD program would take for one (they compare without case) get a suffix.
  static QByteArray Unique(QByteArray name, QSet<QByteArray>& taken) {
    // Names compare upper-cased: with "Wall" taken, "WALL" becomes "WALL_1", a third one "WALL_2";
    // the base is cut so name plus suffix stays within kMaxNameBytes.
    QByteArray candidate = name;
    for (int n = 1; taken.contains(candidate.toUpper()); ++n) {
      const QByteArray suffix = "_" + QByteArray::number(n);
      candidate = name.left(kMaxNameBytes - suffix.size()) + suffix;
    }
    taken.insert(candidate.toUpper());
    return candidate;
  }

  QByteArray LayerName(const QString& name) {
    // Forbidden characters become '_', and a name that is empty or only blanks becomes "0".
    QString clean = name;
    for (QChar& c : clean) {
      if (IsForbiddenInName(c.unicode())) c = u'_';
    }
    if (clean.trimmed().isEmpty()) clean = QStringLiteral("0");
    return EncodeDxfText(clean, kMaxNameBytes);
  }

  void NameLayers() {
    QSet<QByteArray> taken;
    auto add = [&](const QString& name, int color, bool frozen) {
      // Deduplication is by the drawing's own name; different names that write to the same bytes
      // are told apart by Unique.
      if (layerNames_.contains(name)) return;
      const QByteArray written = Unique(LayerName(name), taken);
      layerNames_.insert(name, written);
      layers_.push_back({written, color, frozen});
    };
    // Layer "0" goes first so it is the first table entry, taking the drawing's colour and frozen
    // flag when it has one.
    const int zero = d_.FindLayer(u"0");
    if (zero >= 0) {
      const Layer& l = d_.Layers()[static_cast<std::size_t>(zero)];
      add(l.name, l.color, l.frozen);
    } else {
      add(QStringLiteral("0"), kColorBlack, false);
    }
    for (const Layer& l : d_.Layers()) add(l.name, l.color, l.frozen);
    // Layers used by entities but absent from Layers() get black and are not frozen.
    for (const Entity& e : d_.Entities()) add(e.layer, kColorBlack, false);
  }

  void NameStyles() {
    // "STANDARD" is reserved from the start, so only the first case-insensitive match keeps it;
    // any later one is renamed.
    QSet<QByteArray> taken{"STANDARD"};
    int next = 1;
    standardIndex_ = -1;
    for (std::size_t i = 0; i < d_.Styles().size(); ++i) {
      const QString& name = d_.Styles()[i].name;
      if (standardIndex_ < 0 && name.compare(QLatin1String("STANDARD"), Qt::CaseInsensitive) == 0) {
        standardIndex_ = static_cast<int>(i);
        styleNames_.push_back("STANDARD");
        continue;
      }
      QByteArray written;
      // A name that is not plain or already taken becomes STYLE1, STYLE2 and so on, skipping
      // numbers already taken. styleNames_ gets exactly one entry per style, in the same order, so
      // TextShape::style indexes it directly.
      if (IsPlainName(name) && !taken.contains(name.toLatin1().toUpper())) {
        written = name.toLatin1();
      } else {
        do {
          written = "STYLE" + QByteArray::number(next++);
        } while (taken.contains(written));
      }
      taken.insert(written.toUpper());
      styleNames_.push_back(written);
    }
  }

  void Header() {
    out_.Str(0, "SECTION");
    out_.Str(2, "HEADER");
    out_.Str(9, "$ACADVER");
    // AC1009 with code page ANSI_949 matches what EncodeDxfText produces.
    out_.Str(1, "AC1009");
    out_.Str(9, "$DWGCODEPAGE");
    out_.Str(3, "ANSI_949");
    out_.Str(9, "$INSBASE");
    out_.Point(10, Vec3{});
    // A drawing without extents writes a default-constructed Extents.
    const Extents e = d_.ComputeExtents().value_or(Extents{});
    out_.Str(9, "$EXTMIN");
    out_.Point(10, Vec3{e.Left, e.Bottom, 0.0});
    out_.Str(9, "$EXTMAX");
    out_.Point(10, Vec3{e.Right, e.Top, 0.0});
    out_.Str(0, "ENDSEC");
  }

  void Tables() {
    out_.Str(0, "SECTION");
    out_.Str(2, "TABLES");

    out_.Str(0, "TABLE");
    out_.Str(2, "LTYPE");
    // The one CONTINUOUS line type that every layer refers to.
    out_.Int(70, 1);
    out_.Str(0, "LTYPE");
    out_.Str(2, "CONTINUOUS");
    out_.Int(70, 0);
    out_.Str(3, "Solid line");
    out_.Int(72, 65);
    out_.Int(73, 0);
    out_.Real(40, 0.0);
    out_.Str(0, "ENDTAB");

    out_.Str(0, "TABLE");
    out_.Str(2, "LAYER");
    out_.Int(70, static_cast<int>(layers_.size()));
    for (const WrittenLayer& l : layers_) {
      out_.Str(0, "LAYER");
      out_.Bytes(2, l.name);
      out_.Int(70, l.frozen ? 1 : 0);
      out_.Int(62, LayerColor(l.color));
      out_.Str(6, "CONTINUOUS");
    }
    out_.Str(0, "ENDTAB");

    out_.Str(0, "TABLE");
    out_.Str(2, "STYLE");
    // One more entry is counted when STANDARD is written here because the drawing has none.
    out_.Int(70, static_cast<int>(d_.Styles().size()) + (standardIndex_ < 0 ? 1 : 0));
    if (standardIndex_ < 0) StyleOut("STANDARD", TextStyle{QString(), QString(), QStringLiteral("txt")});
    for (std::size_t i = 0; i < d_.Styles().size(); ++i) StyleOut(styleNames_[i], d_.Styles()[i]);
    out_.Str(0, "ENDTAB");

    out_.Str(0, "ENDSEC");
  }

  static int LayerColor(int c) {
    const int magnitude = std::abs(c);
    // The sign is kept, e.g. -7 stays -7, while 0 or anything beyond 255 in magnitude, e.g. 300,
    // becomes black.
    if (magnitude < 1 || magnitude > 255) return kColorBlack;
    return c;
  }

  void StyleOut(const QByteArray& name, const TextStyle& s) {
    out_.Str(0, "STYLE");
    out_.Bytes(2, name);
    out_.Int(70, 0);
    out_.Real(40, s.fixedHeight);
    out_.Real(41, s.widthFactor);
    out_.Real(50, 0.0);
    out_.Int(71, 0);
    // Last height used: the fixed height when positive, else 2.5.
    out_.Real(42, s.fixedHeight > 0.0 ? s.fixedHeight : 2.5);
    // The face travels as the font name, so that reading the file back finds the style by it.
    const QString& font = s.fontName.isEmpty() ? s.primaryFont : s.fontName;
    out_.Text(3, font.isEmpty() ? QStringLiteral("txt") : font);
    out_.Str(4, "");
  }

  void Head(const char* kind, const Entity& e) {
    out_.Str(0, kind);
    out_.Bytes(8, layerNames_.value(e.layer));
    // Only colours from kColorByBlock up to but not including kColorByLayer are written, so a
    // ByLayer entity carries no code 62.
    if (e.color >= kColorByBlock && e.color < kColorByLayer) out_.Int(62, e.color);
  }

  void EntityOut(const Entity& e) {
    // Dispatches to the ShapeOut overload for the shape's alternative.
    std::visit([&](const auto& s) { ShapeOut(e, s); }, e.shape);
  }

  void ShapeOut(const Entity& e, const PointShape& s) {
    Head("POINT", e);
    out_.Point(10, s.at);
  }
  void ShapeOut(const Entity& e, const LineShape& s) {
    Head("LINE", e);
    out_.Point(10, s.start);
    out_.Point(11, s.end);
  }
  void ShapeOut(const Entity& e, const CircleShape& s) {
    Head("CIRCLE", e);
    out_.Point(10, s.center);
    out_.Real(40, s.radius);
  }
  void ShapeOut(const Entity& e, const ArcShape& s) {
    Head("ARC", e);
    out_.Point(10, s.center);
    out_.Real(40, s.radius);
    out_.Real(50, s.startAngle);
    out_.Real(51, s.endAngle);
  }
  void ShapeOut(const Entity& e, const SolidShape& s) {
    Head("SOLID", e);
    for (int i = 0; i < 4; ++i) out_.Point(10 + i, s.corners[static_cast<std::size_t>(i)]);
  }
  void ShapeOut(const Entity& e, const PolylineShape& s) {
    bool flat = true;
    // Flat means every vertex has the first vertex's z; an empty list counts as flat with
    // elevation 0.
    for (const Vec3& v : s.vertices) flat = flat && v.z == s.vertices.front().z;
    Head("POLYLINE", e);
    out_.Int(66, 1);
    out_.Point(10, Vec3{0.0, 0.0, flat && !s.vertices.empty() ? s.vertices.front().z : 0.0});
    // Bit 1 closes the outline; bit 8 marks a 3D polyline, whose vertices then carry flag 32 and
    // whose widths are not written.
    out_.Int(70, (s.closed ? 1 : 0) | (flat ? 0 : 8));
    if (flat && s.width != 0.0) {
      out_.Real(40, s.width);
      out_.Real(41, s.width);
    }
    for (const Vec3& v : s.vertices) {
      out_.Str(0, "VERTEX");
      // Each VERTEX and the SEQEND repeat the owning entity's layer.
      out_.Bytes(8, layerNames_.value(e.layer));
      out_.Point(10, v);
      if (!flat) out_.Int(70, 32);
    }
    out_.Str(0, "SEQEND");
    out_.Bytes(8, layerNames_.value(e.layer));
  }
  void ShapeOut(const Entity& e, const TextShape& t) {
    Head("TEXT", e);
    out_.Point(10, t.insertion);
    out_.Real(40, t.height);
    out_.Text(1, t.value);
    if (t.rotation != 0.0f) out_.Real(50, t.rotation);
    if (t.widthFactor != 1.0) out_.Real(41, t.widthFactor);
    // An index outside styleNames_ writes no code 7, leaving the reader's default style.
    if (t.style >= 0 && static_cast<std::size_t>(t.style) < styleNames_.size()) {
      out_.Bytes(7, styleNames_[static_cast<std::size_t>(t.style)]);
    }
    // Alignment values beyond the known range fall back to left and baseline.
    const int h = t.hAlign <= kAlignFit ? t.hAlign : kAlignLeft;
    const int v = t.vAlign <= kAlignTop ? t.vAlign : kAlignBaseline;
    if (h != kAlignLeft) out_.Int(72, h);
    // A reader places an aligned text by this point alone; it must never be missing.
    if (h != kAlignLeft || v != kAlignBaseline) out_.Point(11, t.alignment);
    if (v != kAlignBaseline) out_.Int(73, v);
  }

  struct WrittenLayer {
    QByteArray name;
    int color;
    bool frozen;
  };

  const Drawing& d_;
  Out out_;
  QHash<QString, QByteArray> layerNames_;
  std::vector<WrittenLayer> layers_;
  std::vector<QByteArray> styleNames_;
  int standardIndex_ = -1;
};

}  // namespace

QByteArray WriteDxf(const Drawing& drawing) { return Writer(drawing).Run(); }

void SaveDxfFile(const Drawing& drawing, const QString& path) {
  const QByteArray bytes = WriteDxf(drawing);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    throw DxfWriteError("cannot open the file for writing: " + file.errorString().toStdString());
  }
  // A file that is not committed is discarded with its temporary name; the old one stays.
  if (file.write(bytes) != bytes.size() || !file::FlushToDisk(file)) {
    // Drops the temporary file when not every byte was written or flushed to disk.
    file.cancelWriting();
    throw DxfWriteError("cannot write the file: " + file.errorString().toStdString());
  }
  // Only commit replaces the target; if it fails, the error is thrown with the file's error text.
  if (!file.commit()) throw DxfWriteError("cannot complete the file: " + file.errorString().toStdString());
}

}  // namespace cad
