// The shared-string table over its records: strings split across CONTINUE records are read whole,
// and a written table keeps every string's characters, runs and phonetic data, with an index that
// points at the strings.
#include "biff_builder.h"

#include "platform/xls/shared_strings.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using namespace xls::biff;
using test::Bytes;

// Parses what Write() put out: the SST and CONTINUE records, then the EXTSST record.
struct Written {
  std::vector<Record> records;
  xls::SharedStrings strings;
  Record ext;
};

Written WriteAndRead(const xls::SharedStrings& table, qsizetype base = 0) {
  Written w;
  QByteArray out;
  table.Write(out, base);
  w.records = *SplitRecords(out, nullptr);
  std::vector<const QByteArray*> parts;
  for (const Record& r : w.records) {
    if (r.type == kSst || r.type == kContinue) parts.push_back(&r.data);
    if (r.type == kExtSst) w.ext = r;
  }
  EXPECT_TRUE(w.strings.Parse(parts));
  return w;
}

TEST(SharedStrings, ReadsStringsThatRunAcrossRecordsInEitherWidth) {
  // "AB가나" starts in 8-bit characters and goes on in 16-bit ones; a rich string's runs and a
  // phonetic block cross the next boundary.
  QByteArray sst = Bytes({4, 0, 0, 0, 3, 0, 0, 0});
  sst += Bytes({4, 0, 0x00, 'A', 'B'});
  const QByteArray cont1 = Bytes({0x01, 0x00, 0xAC, 0x98, 0xB0}) + Bytes({3, 0, 0x08, 2, 0, 'x', 'y', 'z', 0, 0, 1, 0});
  const QByteArray cont2 = Bytes({2, 0, 5, 0}) + Bytes({1, 0, 0x05, 3, 0, 0, 0, 0x34, 0x12, 0xAA, 0xBB, 0xCC});
  xls::SharedStrings table;
  ASSERT_TRUE(table.Parse({&sst, &cont1, &cont2}));
  ASSERT_EQ(table.Count(), 3);
  EXPECT_EQ(table.TotalRefs(), 4u);
  EXPECT_EQ(table.At(0).text, QStringLiteral("AB가나"));
  EXPECT_EQ(table.At(1).text, QStringLiteral("xyz"));
  EXPECT_EQ(table.At(1).runs, Bytes({0, 0, 1, 0, 2, 0, 5, 0}));
  EXPECT_EQ(table.At(2).text, QString(QChar(0x1234)));
  EXPECT_EQ(table.At(2).phonetic, Bytes({0xAA, 0xBB, 0xCC}));
}

TEST(SharedStrings, ATableCutShortIsRefused) {
  const QByteArray sst = Bytes({1, 0, 0, 0, 1, 0, 0, 0, 10, 0, 0, 'a', 'b'});
  xls::SharedStrings table;
  EXPECT_FALSE(table.Parse({&sst}));
}

TEST(SharedStrings, AddingATextItHoldsGivesItsIndex) {
  xls::SharedStrings table;
  EXPECT_EQ(table.Add(QStringLiteral("점명")), 0u);
  EXPECT_EQ(table.Add(QStringLiteral("X")), 1u);
  EXPECT_EQ(table.Add(QStringLiteral("점명")), 0u);
  EXPECT_EQ(table.Count(), 2);
}

TEST(SharedStrings, AWrittenTableReadsBackWholeOverManyRecords) {
  xls::SharedStrings table;
  // Strings of 8-bit and 16-bit characters, long enough to cross many record boundaries at every
  // possible offset; a rich string among them.
  std::vector<QString> texts;
  for (int i = 0; i < 400; ++i) {
    texts.push_back(i % 3 == 0 ? QString(50 + i % 17, QChar(u'가' + i)) : QStringLiteral("P%1-").arg(i).repeated(1 + i % 11));
  }
  texts.push_back(QString(9000, u'w'));
  texts.push_back(QString(9000, u'측'));
  for (const QString& t : texts) table.Add(t);
  const QByteArray rich = Bytes({2, 0, 0x08, 1, 0, 'h', 'i', 1, 0, 6, 0});
  xls::SharedStrings withRich;
  const QByteArray header = Bytes({1, 0, 0, 0, 1, 0, 0, 0});
  const QByteArray sst = header + rich;
  ASSERT_TRUE(withRich.Parse({&sst}));
  for (const QString& t : texts) withRich.Add(t);
  withRich.SetTotalRefs(1234);

  const Written w = WriteAndRead(withRich, 1000);
  ASSERT_EQ(w.strings.Count(), static_cast<int>(texts.size()) + 1);
  EXPECT_EQ(w.strings.TotalRefs(), 1234u);
  EXPECT_EQ(w.strings.At(0).text, QStringLiteral("hi"));
  EXPECT_EQ(w.strings.At(0).runs, Bytes({1, 0, 6, 0}));
  for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(w.strings.At(static_cast<int>(i) + 1).text, texts[i]) << i;
  int continues = 0;
  for (const Record& r : w.records) {
    EXPECT_LE(r.data.size(), kMaxRecordData);
    continues += r.type == kContinue;
  }
  EXPECT_GE(continues, 4);  // 27,000 bytes of the two long strings alone
}

// Where the plain strings of a written table stand: for each, whether its header and its first
// character share a record, and the characters of each record it runs over, as a reader decodes them.
struct Laid {
  bool headerWithFirst = true;
  QStringList pieces;
};

std::vector<Laid> LayOut(const std::vector<Record>& records) {
  std::vector<const QByteArray*> parts;
  for (const Record& r : records) {
    if (r.type == kSst || r.type == kContinue) parts.push_back(&r.data);
  }
  std::vector<Laid> out;
  std::size_t part = 0;
  qsizetype pos = 8;
  const int count = static_cast<int>(U32(*parts[0], 4));
  for (int s = 0; s < count; ++s) {
    if (pos >= parts[part]->size()) ++part, pos = 0;
    const int cch = U16(*parts[part], pos);
    bool wide = (*parts[part])[pos + 2] & 0x01;
    pos += 3;
    Laid laid;
    laid.pieces.emplace_back();
    for (int i = 0; i < cch; ++i) {
      if (pos >= parts[part]->size()) {
        ++part;
        wide = (*parts[part])[0] & 0x01;
        pos = 1;
        if (i == 0) laid.headerWithFirst = false;
        if (!laid.pieces.back().isEmpty()) laid.pieces.emplace_back();
      }
      laid.pieces.back().append(QChar(wide ? U16(*parts[part], pos) : static_cast<unsigned char>((*parts[part])[pos])));
      pos += wide ? 2 : 1;
    }
    out.push_back(laid);
  }
  return out;
}

// A pair of surrogates is one character: never parted over a record boundary (readers decode each
// record's characters apart), and with the string's header when it comes first.
TEST(SharedStrings, APairOfSurrogatesStaysInOneRecord) {
  const QString pair = QStringLiteral("\U00020000");
  // A first string that leaves from nothing to a few units of room in the first record before the
  // next string, which begins with a pair; and long strings of pairs at either parity.
  for (int room = 0; room <= 12; ++room) {
    SCOPED_TRACE(room);
    xls::SharedStrings table;
    table.Add(QString(kMaxRecordData - 8 - 3 - room, u'a'));
    table.Add(pair + QStringLiteral("가"));
    table.Add(pair.repeated(9000));
    table.Add(QStringLiteral("가") + pair.repeated(9000));
    QByteArray out;
    table.Write(out, 0);
    const std::vector<Laid> laid = LayOut(*SplitRecords(out, nullptr));
    ASSERT_EQ(laid.size(), 4u);
    for (std::size_t s = 0; s < laid.size(); ++s) {
      EXPECT_TRUE(laid[s].headerWithFirst) << s;
      for (const QString& piece : laid[s].pieces) {
        EXPECT_FALSE(piece.front().isLowSurrogate() || piece.back().isHighSurrogate()) << s;
      }
      EXPECT_EQ(laid[s].pieces.join(QString()), table.At(static_cast<std::uint32_t>(s)).text) << s;
    }
    EXPECT_GT(laid[2].pieces.size(), 2);
  }
}

TEST(SharedStrings, TheIndexPointsAtTheFirstStringOfEveryBucket) {
  xls::SharedStrings table;
  std::vector<QString> texts;
  for (int i = 0; i < 3000; ++i) texts.push_back(QStringLiteral("측점-%1").arg(i).repeated(1 + i % 5));
  for (const QString& t : texts) table.Add(t);
  const qsizetype base = 5000;
  QByteArray out;
  table.Write(out, base);
  const auto records = *SplitRecords(out, nullptr);
  const Record& ext = records.back();
  ASSERT_EQ(ext.type, kExtSst);
  const int bucket = U16(ext.data, 0);
  const int buckets = static_cast<int>((ext.data.size() - 2) / 8);
  EXPECT_LE(buckets, 128);
  EXPECT_EQ(buckets, (3000 + bucket - 1) / bucket);
  // Record starts, to check the offset within a record.
  std::vector<qsizetype> starts;
  qsizetype at = 0;
  for (const Record& r : records) {
    starts.push_back(at);
    at += 4 + r.data.size();
  }
  for (int k = 0; k < buckets; ++k) {
    const qsizetype position = U32(ext.data, 2 + 8 * k) - base;
    const int offset = U16(ext.data, 6 + 8 * k);
    const QString& text = texts[static_cast<std::size_t>(k) * bucket];
    EXPECT_EQ(U16(out, position), text.size()) << k;  // the string's header is there
    const auto record = std::upper_bound(starts.begin(), starts.end(), position) - 1;
    EXPECT_EQ(position - *record, offset) << k;
  }
}

}  // namespace
