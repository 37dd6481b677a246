#pragma once
// Runs a probe script of tests/support with Debian's /usr/bin/python3 and reads the JSON it prints.
// The probes check what the program writes with an independent reader (ezdxf, xlrd); a probe exits
// with code 3 when its reader is not installed.

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace test {

// The probe's answer, or nullopt with `why` set when python3 or the reader is not installed
// (`unavailable`: the caller skips) or the probe failed (the caller fails; `why` holds its errors).
struct PythonProbeResult {
  std::optional<QJsonObject> json;
  bool unavailable = false;
  QString why;
};

inline PythonProbeResult RunPythonProbe(const QString& script, const QStringList& arguments,
                                        const QString& readerMissing) {
  PythonProbeResult result;
  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python)) {
    result.unavailable = true;
    result.why = QStringLiteral("/usr/bin/python3 is not installed");
    return result;
  }
  QProcess process;
  process.start(python, QStringList{script} + arguments);
  if (!process.waitForFinished(120000)) {
    result.why = QStringLiteral("the probe did not finish");
    return result;
  }
  if (process.exitCode() == 3) {
    result.unavailable = true;
    result.why = readerMissing;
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
