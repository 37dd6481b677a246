// Loading a workbook template: the shipped one, and one whose single merged-cells record holds 8,191
// full-height ranges (536 million covered cells in 79 KB), whose load time must follow the number of
// ranges, not the cells they cover.

#include "platform/xls/biff_records.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/workbook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace xls::biff;

// Builds the 16 data bytes of a BOF record: four 16-bit fields, the second being the substream
// kind passed by the caller, then two 32-bit fields.
QByteArray BofData(std::uint16_t substream) {
  QByteArray d;
  AddU16(d, 0x0600);
  AddU16(d, substream);
  AddU16(d, 0x0DBB);
  AddU16(d, 0x07CC);
  AddU32(d, 0);
  AddU32(d, 6);
  return d;
}

// Builds the 20 data bytes of one XF record for slot `index`; slots 0 to 14 get one pair of field
// values, and slot 15 and above get another.
QByteArray XfData(int index) {
  QByteArray d;
  AddU16(d, static_cast<std::uint16_t>(index));
  AddU16(d, 0);
  AddU16(d, index < 15 ? 0xFFF5 : 0x0001);
  for (int v : {0x20, 0, 0, index < 15 ? 0x00 : 0xF8}) AddU8(d, static_cast<std::uint8_t>(v));
  AddU32(d, 0);
  AddU32(d, 0);
  AddU16(d, 0x20C0);
  return d;
}

// One worksheet whose merged-cells record holds `ranges` ranges, each a whole column.
QByteArray FullHeightMergesWorkbook(int ranges) {
  QByteArray s;
  AppendRecord(s, kBof, BofData(0x0005));
  for (int i = 0; i < 16; ++i) AppendRecord(s, kXf, XfData(i));
  // Remembers where the sheet-list record starts, so that its first four data bytes, zero for now,
  // can be patched once the sheet's offset is known.
  const qsizetype bound = s.size();
  AppendRecord(s, kBoundSheet, QByteArray(4, '\0') + QByteArray("\0\0\1\0S", 5));
  AppendRecord(s, kEof, {});
  // The four bytes after the record header get s.size() taken after the EOF. That is the stream
  // position where the next BOF, the worksheet's, is appended.
  PutU32(s, bound + 4, static_cast<std::uint32_t>(s.size()));
  AppendRecord(s, kBof, BofData(0x0010));
  AppendRecord(s, kDimensions, QByteArray(14, '\0'));
  AppendRecord(s, kWindow2, QByteArray(18, '\0'));
  QByteArray merges;
  AddU16(merges, static_cast<std::uint16_t>(ranges));
  for (int k = 0; k < ranges; ++k) {
    // Each range spans rows 0 to 65535 of a single column, and the columns repeat every 256
    // ranges. For 8191 ranges the record data is 2 + 8 * 8191 = 65530 bytes.
    for (int v : {0, 65535, k % 256, k % 256}) AddU16(merges, static_cast<std::uint16_t>(v));
  }
  AppendRecord(s, kMergedCells, merges);
  AppendRecord(s, kEof, {});
  xls::CompoundEntry root;
  root.storage = true;
  root.children.push_back({QStringLiteral("Workbook"), false, s, {}, {}});
  QString error;
  // If writing fails, the workbook bytes are empty. The empty file is still written, and each load
  // then ends in "load failed".
  return xls::WriteCompoundFile(root, error).value_or(QByteArray());
}

void Load(benchmark::State& state, const QString& path) {
  for (auto _ : state) {
    xls::Book book;
    if (!book.Load(path)) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(book.SheetCount());
  }
}

void BM_LoadShippedTemplate(benchmark::State& state) {
  Load(state, QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin/f014.dll")));
}
BENCHMARK(BM_LoadShippedTemplate)->Unit(benchmark::kMillisecond);

void BM_LoadTemplateWithFullHeightMerges(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("merges.xls"));
  QFile file(path);
  const QByteArray bytes = FullHeightMergesWorkbook(static_cast<int>(state.range(0)));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
    state.SkipWithError("cannot write the workbook");
    return;
  }
  file.close();
  state.counters["bytes"] = static_cast<double>(bytes.size());
  Load(state, path);
}
BENCHMARK(BM_LoadTemplateWithFullHeightMerges)->Arg(8191)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
