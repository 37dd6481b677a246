#pragma once
// Qt's printer object can stay marked as printing after a job that never started (no printer and no
// output file, for one): it then refuses every later job and every setting, the output file and the
// printer included. Such a printer is replaced by a new object that carries its settings over.

#include <QPrinter>

#include <memory>

namespace frame {

// True when the printer still reports a job in progress. Ask only between jobs: while a job runs
// the printer is rightly busy.
bool PrinterStuck(const QPrinter& printer);

// A new printer object, idle, with the printer (or output format), the output file, the page
// layout, the job's title and the other settings of `from`.
std::unique_ptr<QPrinter> CopyPrinter(const QPrinter& from);

}  // namespace frame
