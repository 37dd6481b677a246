#pragma once
// A big generated survey for the benchmarks: every point observed twice, an hour apart, written as
// the receiver writes its measurement file.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace bench {

// One observation block: name, plane coordinates, position, quality.
inline void AppendObservation(std::string& out, int point, int session) {
  char buf[512];
  const double x = 545000.0 + (point % 100) * 3.217 + session * 0.004;
  const double y = 201000.0 + (point / 100) * 2.913 - session * 0.003;
  const double h = 40.0 + (point % 37) * 0.41;
  const int second = (point * 20 + (session - 1) * 3900) % 86400;
  // Precisions, PDOP and satellites vary from observation to observation as in the field; the
  // antenna height and the number of epochs stay.
  const int vary = (point * 31 + session * 17) % 97;
  std::snprintf(buf, sizeof buf,
                "%d-%d\r\n%.4f %.4f %.4f\r\n"
                ";LLH 3730.%08d 12701.%08d %.4f 24.3500 0.%04d 0.%04d 0.%04d 4 10\r\n"
                ";HDOP 0.%02d 1.%02d 1.%02d %d 2024-05-14 %02d:%02d:%02d ~ 2024-05-14 %02d:%02d:%02d 1.800\r\n",
                point, session, x, y, h, (point * 7919) % 100000000, (point * 104729) % 100000000, h + 24.35,
                40 + vary, 45 + vary, 100 + vary, 50 + vary, 20 + vary, 40 + vary, 8 + vary % 12, second / 3600,
                second / 60 % 60, second % 60, second / 3600, second / 60 % 60, (second % 60 + 9) % 60);
  out += buf;
}

// The file lives in a temporary folder for as long as the object.
class SurveyFile {
 public:
  // With connectionEvery above 0, a new connection ID (";접속ID:") comes before every
  // connectionEvery-th observation, as a receiver that reconnects writes it.
  explicit SurveyFile(int points, int connectionEvery = 0) {
    std::string bytes = ";\xC5\xB8\xBF\xF8\xC3\xBC: GRS80\r\n;TH 1\r\n";
    int observations = 0;
    for (int session = 1; session <= 2; ++session) {
      for (int point = 1; point <= points; ++point) {
        if (connectionEvery > 0 && observations++ % connectionEvery == 0) {
          bytes += ";\xC1\xA2\xBC\xD3ID:VRS-" + std::to_string(observations / connectionEvery) + "\r\n";
        }
        AppendObservation(bytes, point, session);
      }
    }
    path_ = dir_.filePath(QStringLiteral("big.ELT"));
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path_));
      std::abort();
    }
    size_ = bytes.size();
  }
  const QString& Path() const { return path_; }
  std::size_t Size() const { return size_; }

 private:
  QTemporaryDir dir_;
  QString path_;
  std::size_t size_ = 0;
};

}  // namespace bench
