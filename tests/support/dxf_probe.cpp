#include "dxf_probe.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>

namespace test {

DxfProbeResult ProbeDxf(const QString& path) {
  DxfProbeResult result;
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python)) {
    result.unavailable = true;
    result.why = QStringLiteral("/usr/bin/python3 is not installed");
    return result;
  }
  QProcess process;
  process.start(python, {QStringLiteral(DXF_PROBE_SCRIPT), path});
  if (!process.waitForFinished(120000)) {
    result.why = QStringLiteral("the probe did not finish");
    return result;
  }
  if (process.exitCode() == 3) {
    result.unavailable = true;
    result.why = QStringLiteral("python3-ezdxf is not installed");
    return result;
  }
  if (process.exitCode() != 0) {
    result.why = QString::fromUtf8(process.readAllStandardError());
    return result;
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
  if (error.error != QJsonParseError::NoError) {
    result.why = error.errorString();
    return result;
  }
  result.json = doc.object();
  return result;
}

}  // namespace test
