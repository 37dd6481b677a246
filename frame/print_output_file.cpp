#include "frame/print_output_file.h"

#include "frame/frame_print.h"
#include "platform/file/atomic_file.h"

#include <QFile>
#include <QPrinter>

#include <utility>

namespace frame {
namespace {

// Qt's PDF writer reports no failed write when a job ends (a full disk, a file-size limit): the file
// is simply cut. A whole PDF ends on its end-of-file marker, so a file without one is not kept.
bool EndsLikeAWholePdf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  constexpr qint64 kTail = 64;
  if (file.size() > kTail && !file.seek(file.size() - kTail)) return false;
  return file.read(kTail).trimmed().endsWith("%%EOF");
}

}  // namespace

PrintOutputFile::PrintOutputFile(std::function<QPrinter&()> printer) : printer_(std::move(printer)) {}

PrintOutputFile::~PrintOutputFile() {
  if (!file_) return;  // nothing was redirected
  // The name goes back first: the printer must not point at a file that is about to go.
  printer_().setOutputFileName(chosen_);
  file_.reset();  // a file that was kept has been renamed already; one that was not is removed
}

void PrintOutputFile::Redirect() {
  QPrinter& printer = printer_();
  const QString chosen = printer.outputFileName();
  if (chosen.isEmpty()) return;
  chosen_ = chosen;
  auto file = std::make_unique<QTemporaryFile>(chosen + QStringLiteral(".XXXXXX"));
  // A folder that takes no new file may still hold a file that can be written: the job then goes
  // to the chosen file itself, as a print to a file always did.
  if (!file->open()) return;
  file->close();  // the printer opens it itself
  file_ = std::move(file);
  printer.setOutputFileName(file_->fileName());
}

void PrintOutputFile::Keep() {
  if (chosen_.isEmpty()) return;
  if (!EndsLikeAWholePdf(file_ ? file_->fileName() : chosen_)) throw PrintError("The file printed to is cut short.");
  if (!file_) return;
  QString error;
  if (!file::MoveOver(file_->fileName(), chosen_, error)) throw PrintError(error.toStdString());
  file_->setAutoRemove(false);
}

}  // namespace frame
