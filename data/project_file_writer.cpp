#include "data/project_file_writer.h"

#include "data/blank_text.h"
#include "data/header_text_names.h"
#include "data/observation_grid.h"
#include "data/project_file_format.h"
#include "platform/text/cp949.h"
#include "platform/text/date_time.h"

#include "platform/file/atomic_file.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>


namespace data {
namespace {

using namespace project_file;

constexpr QByteArrayView kLineEnd = "\r\n";

// The C0 control characters; DEL and the C1 range are left to the code page like any other character.
bool IsControl(char16_t c) { return c < 0x20; }

// Nothing but control characters and blanks.
bool ShowsNothing(QStringView text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return IsControl(c.unicode()) || c == u' '; });
}

QString LongTextMessage(const QString& name) {
  return name + QStringLiteral(": 글자가 너무 깁니다 (최대 %1바이트, 한글 %2자).").arg(kMaxLineBytes).arg(kMaxLineBytes / 2);
}

// A grid row is named as the plot names a point it leaves out, by its row and the point's name; the
// name stands on the session-1 row, the row above a session-2 row.
QString LongRowsMessage(const grid::StringGrid& g, int row, int moreRows) {
  QString name = g.Cell(kColName, row);
  if (IsBlank(name) && row > 1) name = g.Cell(kColName, row - 1);
  QString rows = QStringLiteral("관측자료 %1행").arg(row);
  if (!IsBlank(name)) rows += u' ' + name;
  if (moreRows > 0) rows += QStringLiteral(" 외 %1행").arg(moreRows);
  return rows + QStringLiteral(": 한 줄의 글자가 너무 깁니다 (최대 %1바이트).").arg(kMaxLineBytes);
}

class LineComposer {
 public:
  // False once a line would not read back.
  bool ok() const { return ok_; }
  QByteArray Take() { return std::move(out_); }

  void Line(std::string_view bytes) {
    out_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
    EndLine();
  }

  // False when the text makes its line longer than the format allows.
  bool Text(const QString& text) {
    Append(text, false);
    return EndLine();
  }

  // The shortest text in plain decimal digits (never an exponent) that reads back as exactly this
  // value. A value too close to zero for a line of its own makes the whole file unwritable.
  void Date(double value) {
    if (!text::DecodeDateTime(value)) ok_ = false;
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (res.ec != std::errc{}) {
      ok_ = false;
      return;
    }
    Line(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
  }

  // False when the row makes its line longer than the format allows.
  bool GridRow(const grid::StringGrid& g, int row) {
    for (int c = 0; c < g.AllColCount(); ++c) {
      if (c > 0) out_.append(',');
      Append(g.Cell(c, row), true);
    }
    return EndLine();
  }

 private:
  bool EndLine() {
    const bool fits = static_cast<std::size_t>(out_.size() - lineStart_) <= kMaxLineBytes;
    if (!fits) ok_ = false;
    out_.append(kLineEnd);
    lineStart_ = out_.size();
    return fits;
  }

  // A blank text with nothing to see is stored as the mark. Control characters (TAB, ESC, CR, LF and
  // the rest below U+0020) are stored as blanks: a line break would end the line early, and a text
  // that begins with a pasted TAB counts as blank, so it would otherwise be stored as the mark and its
  // visible rest lost. A comma inside a cell would split it, so it is stored as U+FF0C.
  void Append(QStringView text, bool inCell) {
    if (IsBlank(text) && ShowsNothing(text)) {
      out_.append(kBlankMark.data(), static_cast<qsizetype>(kBlankMark.size()));
      return;
    }
    const qsizetype at = out_.size();
    out_.resize(at + 2 * text.size());  // CP949 takes at most two bytes a UTF-16 unit
    char* d = out_.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i) {
      char16_t c = text[i].unicode();
      if (IsControl(c)) c = u' ';
      if (inCell && c == u',') c = 0xFF0C;  // FULLWIDTH COMMA
      if (c < 0x80) {
        *d++ = static_cast<char>(c);
      } else if (QChar::isSurrogate(c)) {
        // Outside the code page's plane: the codec writes its replacement for a whole pair; a lone
        // half is written as the replacement too.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
          const QByteArray bytes = text::ToCp949(text.mid(i, 2));
          d = std::copy(bytes.begin(), bytes.end(), d);
          ++i;
        } else {
          *d++ = '?';
        }
      } else {
        const std::uint16_t code = Code(c);
        if (code > 0xFF) *d++ = static_cast<char>(code >> 8);
        *d++ = static_cast<char>(code & 0xFF);
      }
    }
    out_.resize(d - out_.data());
  }

  // The CP949 code of one character of the basic plane, looked up once: a file of thousands of points
  // repeats the same few Korean characters and degree signs on every line.
  std::uint16_t Code(char16_t c) {
    std::uint16_t& code = codes_[c];
    if (code == 0) {
      const QChar ch(c);
      const QByteArray bytes = text::ToCp949(QStringView(&ch, 1));
      const auto byte = [&](int k) { return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[k])); };
      code = bytes.size() >= 2 ? static_cast<std::uint16_t>(byte(0) << 8 | byte(1)) : bytes.isEmpty() ? u'?' : byte(0);
    }
    return code;
  }

  QByteArray out_;
  qsizetype lineStart_ = 0;
  std::vector<std::uint16_t> codes_ = std::vector<std::uint16_t>(0x10000, 0);
  bool ok_ = true;
};

}  // namespace

std::optional<QByteArray> ComposeProjectFile(const SurveyDocument& doc, QStringList* tooLong) {
  LineComposer out;
  QStringList longTexts;
  out.Line(kHeader);
  out.Line(kGridKey);

  const grid::StringGrid& g = doc.Grid1;
  int n = 0;
  for (int row = 1; row < g.RowCount(); ++row) {
    if (!IsBlank(g.Cell(kColHorzPrecision, row))) ++n;
  }
  out.Line(std::to_string(n));
  // Rows too long are named by the first of them and counted: a long elevation mask, copied into
  // every row, would otherwise name them all.
  int firstLongRow = 0;
  int moreLongRows = 0;
  for (int row = 1; row < g.RowCount(); ++row) {
    if (IsBlank(g.Cell(kColHorzPrecision, row)) || out.GridRow(g, row)) continue;
    if (firstLongRow == 0) {
      firstLongRow = row;
    } else {
      ++moreLongRows;
    }
  }
  if (firstLongRow > 0) longTexts << LongRowsMessage(g, firstLongRow, moreLongRows);

  const auto texts = [&](const auto& record, QString (*name)(int)) {
    for (int slot = 0; slot < static_cast<int>(record.Text.size()); ++slot) {
      if (!out.Text(record.Text[static_cast<std::size_t>(slot)])) longTexts << LongTextMessage(name(slot));
    }
  };
  out.Line(kCoverKey);
  out.Date(doc.CoverHeader.SurveyDate);
  out.Date(doc.CoverHeader.InspectionDate);
  texts(doc.CoverHeader, &CoverTextName);

  out.Line(kObservationKey);
  out.Date(doc.ObservationHeader.ObservationDate);
  texts(doc.ObservationHeader, &ObservationTextName);

  out.Line(kResultKey);
  out.Date(doc.ResultHeader.ObservationDate);
  texts(doc.ResultHeader, &ResultTextName);

  out.Line(kEndKey);
  if (tooLong) *tooLong = std::move(longTexts);
  if (!out.ok()) return std::nullopt;
  return out.Take();
}

int WriteProjectFile(const SurveyDocument& doc, const QString& path, ui::MessagePort& messages, QStringList* tooLong) {
  if (tooLong) tooLong->clear();
  std::optional<QByteArray> bytes;
  try {
    bytes = ComposeProjectFile(doc, tooLong);
  } catch (const std::exception&) {
    return 0;
  }
  if (!bytes) return 0;

  // The old file is replaced only once the new one is complete on disk.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    messages.Application(QStringLiteral("파일쓰기 실패."), kBoxCaption);
    return -1;
  }
  // A file that is not committed is discarded with its temporary name; the old one stays.
  if (file.write(*bytes) != bytes->size() || !file::FlushToDisk(file)) return 0;
  return file.commit() ? 1 : 0;
}

}  // namespace data
