#pragma once
// Runs Debian's ezdxf (through /usr/bin/python3) on a DXF file: its audit and what it reads back.

#include <QJsonObject>
#include <QString>

#include <optional>

namespace test {

// The probe's answer, or nullopt with `why` set when python3 or ezdxf is not installed (the caller
// skips) or the probe failed (the caller fails; `why` holds its error output).
struct DxfProbeResult {
  std::optional<QJsonObject> json;
  bool unavailable = false;
  QString why;
};

DxfProbeResult ProbeDxf(const QString& path);

}  // namespace test
