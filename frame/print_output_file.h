#pragma once
// A print job to a file writes a new file beside the chosen one, and the new file takes the chosen
// name only once the job has finished: a job that fails half-way leaves the file that was there.

#include <QString>
#include <QTemporaryFile>

#include <functional>
#include <memory>

class QPrinter;

namespace frame {

class PrintOutputFile {
 public:
  // `printer` gives the printer as it is when asked: a printer left stuck by a failed job may be
  // replaced before this goes out of scope.
  explicit PrintOutputFile(std::function<QPrinter&()> printer);
  // Puts the chosen file name back on the printer and removes a new file that was not kept.
  ~PrintOutputFile();
  PrintOutputFile(const PrintOutputFile&) = delete;
  PrintOutputFile& operator=(const PrintOutputFile&) = delete;

  // Sends the job about to start to a new file beside the chosen one. A printer that prints to no
  // file, or to a file in a folder where no new file can be made, is left as it is.
  void Redirect();
  // The job has finished: the new file replaces the chosen one. Throws PrintError when the file is
  // cut short (a full disk) or cannot take the chosen name.
  void Keep();

 private:
  std::function<QPrinter&()> printer_;
  QString chosen_;
  std::unique_ptr<QTemporaryFile> file_;
};

}  // namespace frame
