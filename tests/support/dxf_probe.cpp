/*
 * Runs the ezdxf probe script through the shared Python runner and copies its answer, skip flag
 * and reason into the DXF result.
 */
#include "dxf_probe.h"

#include "python_probe.h"

namespace test {

DxfProbeResult ProbeDxf(const QString& path) {
  PythonProbeResult probe =
      RunPythonProbe(QStringLiteral(DXF_PROBE_SCRIPT), {path}, QStringLiteral("python3-ezdxf is not installed"));
  DxfProbeResult result;
  result.json = std::move(probe.json);
  result.unavailable = probe.unavailable;
  result.why = std::move(probe.why);
  return result;
}

}  // namespace test
