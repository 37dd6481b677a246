#pragma once
// Runs Debian's xlrd (through /usr/bin/python3) on an XLS file and gives back what it read.

#include "python_probe.h"

namespace test {

using XlsProbeResult = PythonProbeResult;

XlsProbeResult ProbeXls(const QString& path);

}  // namespace test
