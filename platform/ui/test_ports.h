/*
 * Test doubles for the dialog, shell and clock ports. ScriptedFileDialogs answers OpenFile and
 * SaveFile from one shared queue and records every request, RecordingShell records each opened
 * path, and FixedClock returns a time the test can set.
 */
#pragma once
// Test doubles of the file-dialog, shell and clock ports.

#include "platform/ui/clock_port.h"
#include "platform/ui/file_dialog_port.h"
#include "platform/ui/shell_port.h"

#include <deque>
#include <vector>

namespace ui {

class ScriptedFileDialogs : public FileDialogPort {
 public:
  std::optional<QString> OpenFile(const FileDialogRequest& request) override { return Next(request); }
  std::optional<QString> SaveFile(const FileDialogRequest& request) override { return Next(request); }

  std::deque<std::optional<QString>> answers;  // an empty queue answers "cancelled"
  std::vector<FileDialogRequest> requests;

 private:
  // Records the request before answering, so a cancelled or unscripted dialog still shows in
  // `requests`. A queued nullopt is used up and answers "cancelled", and an empty queue answers
  // the same without using anything.
  std::optional<QString> Next(const FileDialogRequest& request) {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    const bool chosen = answers.front().has_value();
    const QString path = chosen ? *answers.front() : QString();
    answers.pop_front();
    if (!chosen) return std::nullopt;
    return path;
  }
};

class RecordingShell : public ShellPort {
 public:
  void OpenDocument(const QString& path) override { opened.push_back(path); }
  std::vector<QString> opened;
};

class FixedClock : public ClockPort {
 public:
  explicit FixedClock(double now = 45000.5) : now_(now) {}
  double Now() override { return now_; }
  // Later Now() calls return this value until Set is called again.
  void Set(double now) { now_ = now; }

 private:
  double now_;
};

}  // namespace ui
