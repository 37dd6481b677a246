/*
 * Runs the xlrd probe script on one file through the shared Python runner.
 */
#include "xls_probe.h"

namespace test {

XlsProbeResult ProbeXls(const QString& path) {
  return RunPythonProbe(QStringLiteral(XLS_PROBE_SCRIPT), {path}, QStringLiteral("python3-xlrd is not installed"));
}

}  // namespace test
