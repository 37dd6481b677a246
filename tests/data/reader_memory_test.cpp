// The two file readers under an address-space limit: a file whose counts its bytes cannot back is
// refused with the reader's usual message, and a file that does not fit in memory is reported as
// memory that ran out, the lists and the document left as they were.
#include "data/measurement_file.h"
#include "data/out_of_memory.h"
#include "data/project_file_reader.h"

#include "measurement_test_support.h"
#include "platform/ui/recording_message_port.h"
#include "project_test_support.h"
#include "survey_grid_builder.h"
#include "tests/support/address_space_limit.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#if defined(Q_OS_LINUX)
namespace {

using test_support::RunWithAddressSpaceLimit;

// What a read showed, one line per box, and whether it left the lists or the document as they were.
std::string Shown(const ui::RecordingMessagePort& messages, bool keptData) {
  std::string out;
  for (const auto& m : messages.messages) {
    out += (m.kind == ui::RecordedMessage::Kind::Warning ? "warning: " : "other: ") + m.text.toStdString() + "\n";
  }
  return out + (keptData ? "data kept" : "data changed");
}

// Reads the file in a child process and gives what it showed.
std::string ReadMeasurement(const QString& path, std::size_t extraBytes) {
  const auto outcome = RunWithAddressSpaceLimit(extraBytes, [&] {
    data::RecordLists lists;
    ui::RecordingMessagePort messages;
    const int r = data::ReadMeasurementFile(path, lists, messages);
    return std::to_string(r) + "\n" + Shown(messages, lists.DataList.empty() && lists.HeadList.empty());
  });
  return outcome.completed ? outcome.output : "the read did not end: " + outcome.output;
}

std::string ReadProject(const QString& path, std::size_t extraBytes) {
  const auto outcome = RunWithAddressSpaceLimit(extraBytes, [&] {
    data::SurveyDocument doc;
    data_test::FillCleanPairs(doc.Grid1, 3);
    const QString before = data_test::DumpDocument(doc);
    ui::RecordingMessagePort messages;
    const int r = data::ReadProjectFile(doc, path, messages);
    return std::to_string(r) + "\n" + Shown(messages, data_test::DumpDocument(doc) == before);
  });
  return outcome.completed ? outcome.output : "the read did not end: " + outcome.output;
}

class ReaderMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test_support::kAddressSpaceLimitsWork) GTEST_SKIP() << "address-space limits mean nothing here";
  }
  data_test::TempFiles files_;
};

constexpr std::size_t kMiB = 1024 * 1024;
// Well above what reading these files takes, well below what sizing ahead from their counts takes.
constexpr std::size_t kBound = 160 * kMiB;

TEST_F(ReaderMemoryTest, AProjectFileWithAGridCountItsLinesCannotBackFailsAtItsFirstGridLine) {
  QByteArray bytes = data_test::ProjectLines({"Tesk V2 DATA V1.1", "GPS_DATA", "2147483647"});
  const QByteArray junk("junk,line\r\n");
  bytes.reserve(bytes.size() + 20 * kMiB);
  while (bytes.size() < static_cast<qsizetype>(20 * kMiB)) bytes += junk;
  EXPECT_EQ(ReadProject(files_.Write(bytes), kBound), "-1\nother: Error - 4\ndata kept");
}

TEST_F(ReaderMemoryTest, AMeasurementFileOfObservationKeysFailsAtItsFirstLine) {
  struct Case {
    const char* what;
    QByteArray unit;
  };
  const Case cases[] = {{"one line", ";LLH "}, {"a key on every line", ";LLH \n"}};
  for (const Case& c : cases) {
    const QByteArray bytes = c.unit.repeated(static_cast<qsizetype>(10 * kMiB) / c.unit.size());
    EXPECT_EQ(ReadMeasurement(files_.Write(bytes), kBound), "-1\nwarning: 계측 원시 파일 읽기 실패 [1]\ndata kept")
        << c.what;
  }
}

TEST_F(ReaderMemoryTest, AFileThatDoesNotFitInMemoryIsReportedSo) {
  // A sparse file: large to read, nothing on the disk.
  const QString path = files_.Path(QStringLiteral("large"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(static_cast<qint64>(512 * kMiB)));
  file.close();
  const std::string expected = "-1\nwarning: " + data::kOutOfMemoryMessage.toStdString() + "\ndata kept";
  EXPECT_EQ(ReadMeasurement(path, 64 * kMiB), expected);
  EXPECT_EQ(ReadProject(path, 64 * kMiB), expected);
}

}  // namespace
#endif
