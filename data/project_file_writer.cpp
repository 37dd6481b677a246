#include "data/project_file_writer.h"

#include "data/blank_text.h"
#include "data/observation_grid.h"
#include "data/project_file_format.h"
#include "platform/text/cp949.h"
#include "platform/text/date_time.h"

#include <QSaveFile>

#include <charconv>
#include <exception>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

namespace data {
namespace {

using namespace project_file;

constexpr QByteArrayView kLineEnd = "\r\n";

class LineComposer {
 public:
  // False once a line would not read back.
  bool ok() const { return ok_; }
  QByteArray Take() { return std::move(out_); }

  void Line(QByteArrayView bytes) {
    if (static_cast<std::size_t>(bytes.size()) > kMaxLineBytes) ok_ = false;
    out_.append(bytes);
    out_.append(kLineEnd);
  }
  void Line(std::string_view bytes) { Line(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))); }

  void Text(const QString& text) {
    if (IsBlank(text)) {
      Line(kBlankMark);
      return;
    }
    QString stored = text;
    SeparateLines(stored);
    Line(text::ToCp949(stored));
  }

  // The shortest decimal text that reads back as exactly this value.
  void Date(double value) {
    if (!text::DecodeDateTime(value)) ok_ = false;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    Line(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
  }

  void GridRow(const grid::StringGrid& g, int row) {
    row_.clear();
    for (int c = 0; c < g.AllColCount(); ++c) {
      if (c > 0) row_ += u',';
      const QString& cell = g.Cell(c, row);
      if (IsBlank(cell)) {
        row_ += QLatin1StringView(kBlankMark.data(), static_cast<qsizetype>(kBlankMark.size()));
        continue;
      }
      const qsizetype start = row_.size();
      row_ += cell;
      for (qsizetype i = start; i < row_.size(); ++i) {
        if (row_[i] == u',') row_[i] = QChar(0xFF0C);  // FULLWIDTH COMMA
      }
    }
    SeparateLines(row_);
    Line(text::ToCp949(row_));
  }

 private:
  // A line break inside a text would end its line early.
  static void SeparateLines(QString& s) {
    for (QChar& c : s) {
      if (c == u'\r' || c == u'\n') c = u' ';
    }
  }

  QByteArray out_;
  QString row_;
  bool ok_ = true;
};

// Everything written so far reaches the disk, or false. QSaveFile::commit() alone is not enough: it
// renames the file over the target even when flushing its buffer failed (a full disk), and it
// ignores a failed sync.
bool FlushToDisk(QSaveFile& file) {
  if (!file.flush()) return false;
#if defined(Q_OS_UNIX)
  if (::fsync(file.handle()) != 0) return false;
#endif
  return true;
}

}  // namespace

std::optional<QByteArray> ComposeProjectFile(const SurveyDocument& doc) {
  LineComposer out;
  out.Line(kHeader);
  out.Line(kGridKey);

  const grid::StringGrid& g = doc.Grid1;
  int n = 0;
  for (int row = 1; row < g.RowCount(); ++row) {
    if (!IsBlank(g.Cell(kColHorzPrecision, row))) ++n;
  }
  out.Line(QByteArray::number(n));
  for (int row = 1; row < g.RowCount(); ++row) {
    if (!IsBlank(g.Cell(kColHorzPrecision, row))) out.GridRow(g, row);
  }

  out.Line(kCoverKey);
  out.Date(doc.CoverHeader.SurveyDate);
  out.Date(doc.CoverHeader.InspectionDate);
  for (const QString& t : doc.CoverHeader.Text) out.Text(t);

  out.Line(kObservationKey);
  out.Date(doc.ObservationHeader.ObservationDate);
  for (const QString& t : doc.ObservationHeader.Text) out.Text(t);

  out.Line(kResultKey);
  out.Date(doc.ResultHeader.ObservationDate);
  for (const QString& t : doc.ResultHeader.Text) out.Text(t);

  out.Line(kEndKey);
  if (!out.ok()) return std::nullopt;
  return out.Take();
}

int WriteProjectFile(const SurveyDocument& doc, const QString& path, ui::MessagePort& messages) {
  std::optional<QByteArray> bytes;
  try {
    bytes = ComposeProjectFile(doc);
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
  if (file.write(*bytes) != bytes->size() || !FlushToDisk(file)) return 0;
  return file.commit() ? 1 : 0;
}

}  // namespace data
