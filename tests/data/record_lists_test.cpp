/*
 * Checks SameHead, FindOrAddHead, HeadFinder, the clearing of the global lists and the bounds of
 * record texts. Head builds every head, and its texts go through Cp949 so Korean ones are held as
 * double-byte text, as records hold them. Each test works on its own RecordLists except
 * StartAndEndEmpty, which uses GlobalRecordLists and leaves it empty.
 */
#include "data/record_lists.h"

#include "measurement_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace data;
using data_test::Cp949;

namespace {

// Connected defaults to -1 so that one case can vary it alone and show that it takes no part in
// the comparison.
TGPSHead Head(double th, const std::string& ellipsoid, const std::string& projection, const std::string& origin,
              const std::string& connectionId, int connected = -1) {
  TGPSHead h;
  h.Connected = connected;
  h.TH = th;
  SetText(h.Ellipsoid, Cp949(ellipsoid).toStdString());
  SetText(h.Projection, Cp949(projection).toStdString());
  SetText(h.Origin, Cp949(origin).toStdString());
  SetText(h.ConnectionId, Cp949(connectionId).toStdString());
  return h;
}

TEST(SameHead, ComparesTHWithinAThousandthAndTextsWithoutASCIICase) {
  const TGPSHead base = Head(10, "GRS80", "TM", "중부원점", "VRS01");
  // The three variants change only Projection. uhcUpper and uhcLower differ in the case of the
  // leading letters and in the trail byte, while uhcSame differs from uhcUpper only in the case of
  // the leading letters.
  TGPSHead uhcUpper = base;
  SetText(uhcUpper.Projection, "TM\x81\x41");  // a syllable whose trail byte is 'A'
  TGPSHead uhcLower = base;
  SetText(uhcLower.Projection, "tm\x81\x61");  // another syllable, trail byte 'a'
  TGPSHead uhcSame = base;
  SetText(uhcSame.Projection, "tm\x81\x41");
  struct Case {
    const char* what;
    TGPSHead a, b;
    bool same;
  };
  // The bound on TH is inclusive: 9.999 and 10.001 match 10, but 10.0011 does not. Texts compare
  // byte for byte except A to Z, so a trailing blank or one changed Korean byte makes the heads
  // differ, and '[' against '{' or '@' against '`' do not fold.
  const Case cases[] = {
      {"identical", base, base, true},
      {"TH 0.001 higher", base, Head(10.001, "GRS80", "TM", "중부원점", "VRS01"), true},
      {"TH 0.001 lower", base, Head(9.999, "GRS80", "TM", "중부원점", "VRS01"), true},
      {"TH 0.0011 apart", base, Head(10.0011, "GRS80", "TM", "중부원점", "VRS01"), false},
      {"ASCII case", base, Head(10, "grs80", "tm", "중부원점", "vrs01"), true},
      {"Connected does not count", base, Head(10, "GRS80", "TM", "중부원점", "VRS01", 1), true},
      {"one Korean byte", base, Head(10, "GRS80", "TM", "서부원점", "VRS01"), false},
      {"connection ID", base, Head(10, "GRS80", "TM", "중부원점", "VRS02"), false},
      {"a trailing blank", base, Head(10, "GRS80 ", "TM", "중부원점", "VRS01"), false},
      {"only A to Z fold", Head(10, "[", "@", "", ""), Head(10, "{", "`", "", ""), false},
      {"a trail byte is part of its syllable", uhcUpper, uhcLower, false},
      {"letters beside a syllable still fold", uhcUpper, uhcSame, true},
  };
  // Each case is checked in both orders, so SameHead must be symmetric.
  for (const auto& c : cases) {
    EXPECT_EQ(SameHead(c.a, c.b), c.same) << c.what;
    EXPECT_EQ(SameHead(c.b, c.a), c.same) << c.what;
  }
}

// HeadCount starts at a stale 7. The expected 1 and 2 show that FindOrAddHead sets it from the
// list's size, both when it appends and when it finds a match.
TEST(FindOrAddHead, ReturnsTheFirstSameHeadOrAppends) {
  RecordLists lists;
  lists.HeadCount = 7;  // stale
  const TGPSHead a = Head(1, "GRS80", "TM", "중부원점", "", -1);
  const TGPSHead b = Head(2, "GRS80", "TM", "중부원점", "", -1);
  EXPECT_EQ(FindOrAddHead(lists, a), 0);
  EXPECT_EQ(lists.HeadCount, 1);
  EXPECT_EQ(FindOrAddHead(lists, b), 1);
  EXPECT_EQ(lists.HeadCount, 2);
  lists.HeadCount = 7;
  // Differs from a only in ASCII case and Connected, so index 0 comes back and nothing is
  // appended.
  EXPECT_EQ(FindOrAddHead(lists, Head(1, "grs80", "TM", "중부원점", "", 1)), 0);
  EXPECT_EQ(lists.HeadCount, 2);
  EXPECT_EQ(lists.HeadList[0].Connected, -1) << "the head appended first is kept";
}

// The reader's finder gives, head for head, the index the search from the front gives, whatever the
// case of the letters, the double-byte characters, the tolerance of TH (a head within a thousandth of
// two stored heads is the first of them) and the heads already in the list.
TEST(HeadFinder, GivesTheIndexOfTheSearchFromTheFront) {
  const TGPSHead base = Head(10, "GRS80", "TM", "중부원점", "VRS01");
  TGPSHead uhcUpper = base;
  SetText(uhcUpper.Projection, "TM\x81\x41");
  TGPSHead uhcLower = base;
  SetText(uhcLower.Projection, "tm\x81\x61");
  TGPSHead uhcSame = base;
  SetText(uhcSame.Projection, "tm\x81\x41");
  // On an empty list, 10.0011 is more than a thousandth from 10 and is appended. 10.0015 is within
  // a thousandth of 10.0011 and returns that head's index. 10.0008 is within a thousandth of both
  // 10 and 10.0011 and returns 0, the earlier of the two.
  const std::vector<TGPSHead> heads = {
      base,
      uhcUpper,
      Head(10.0011, "GRS80", "TM", "중부원점", "VRS01"),
      uhcLower,
      Head(10, "grs80", "tm", "중부원점", "vrs01", 1),
      Head(10.0015, "GRS80", "TM", "중부원점", "VRS01"),
      Head(10.0008, "GRS80", "TM", "중부원점", "VRS01"),
      uhcSame,
      Head(10, "GRS80", "TM", "서부원점", "VRS01"),
      Head(10, "GRS80", "TM", "중부원점", "VRS02"),
      Head(10, "GRS80", "TM", "중부원점", "vrs02"),
      Head(10, "GRS80 ", "TM", "중부원점", "VRS01"),
      Head(10, "[", "@", "", ""),
      Head(10, "{", "`", "", ""),
      base,
      base,
      uhcLower,
  };
  // The second pass stores two heads before the finder is built, and base then matches the first
  // of them, at 10.0005 with a lower-case ellipsoid. So the finder must take in heads it did not
  // add itself.
  for (const bool prefilled : {false, true}) {
    SCOPED_TRACE(prefilled ? "heads already in the list" : "an empty list");
    RecordLists searched;
    RecordLists found;
    if (prefilled) {
      for (const TGPSHead& h : {Head(10.0005, "grs80", "TM", "중부원점", "VRS01"), Head(3, "Bessel", "TM", "", "")}) {
        searched.HeadList.push_back(h);
        found.HeadList.push_back(h);
      }
    }
    HeadFinder finder(found);
    for (std::size_t i = 0; i < heads.size(); ++i) {
      // Both lists get the same head at every step, so the index and HeadCount must agree
      // throughout, not only at the end.
      EXPECT_EQ(finder.FindOrAdd(heads[i]), FindOrAddHead(searched, heads[i])) << "head " << i;
      EXPECT_EQ(found.HeadCount, searched.HeadCount) << "head " << i;
    }
    // The stored heads are compared by text key, TH and Connected, so the finder must append the
    // same heads in the same order.
    ASSERT_EQ(found.HeadList.size(), searched.HeadList.size());
    for (std::size_t i = 0; i < found.HeadList.size(); ++i) {
      EXPECT_EQ(HeadTextsKey(found.HeadList[i]), HeadTextsKey(searched.HeadList[i])) << "stored head " << i;
      EXPECT_EQ(found.HeadList[i].TH, searched.HeadList[i].TH) << "stored head " << i;
      EXPECT_EQ(found.HeadList[i].Connected, searched.HeadList[i].Connected) << "stored head " << i;
    }
  }
}

TEST(RecordLists, StartAndEndEmpty) {
  // The last check shows that InitRecordLists and FreeRecordLists clear this object in place
  // rather than replace it.
  RecordLists& lists = GlobalRecordLists();
  InitRecordLists();
  EXPECT_TRUE(lists.HeadList.empty() && lists.DataList.empty() && lists.PointList.empty());
  lists.HeadList.resize(1);
  lists.DataList.resize(2);
  lists.PointList.resize(3);
  lists.HeadCount = 1;
  lists.DataCount = 2;
  FreeRecordLists();
  EXPECT_TRUE(lists.HeadList.empty() && lists.DataList.empty() && lists.PointList.empty());
  EXPECT_EQ(lists.HeadCount, 0);
  EXPECT_EQ(lists.DataCount, 0);
  EXPECT_EQ(&GlobalRecordLists(), &lists);
}

TEST(Records, TextsNeverExceedTheirArrays) {
  TGPSData d;
  SetText(d.Name, std::string(40, 'x'));
  EXPECT_EQ(TextOf(d.Name).size(), 32u);
  // A shorter text written after the long one leaves no trace of it, because SetText clears the
  // array past the text.
  SetText(d.Name, "P1");
  EXPECT_EQ(TextOf(d.Name), "P1");
  EXPECT_EQ(d.Name[2], '\0');
  EXPECT_EQ(d.Name[3], '\0') << "the rest of the array is cleared";
}

}  // namespace
