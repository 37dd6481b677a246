/*
 * Checks GroupSessions, which cuts the session suffix off each record's name, sets the record's
 * Session, and rebuilds PointList with one entry per point holding its session 1 and session 2
 * records. Records gives each record an X equal to its position in DataList, counted from 1, so a
 * test can tell which record landed in which slot. Lists leaves three stale points in PointList to
 * show that it is replaced.
 */
#include "data/session_pairing.h"

#include "measurement_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace data;
using data_test::Cp949;

namespace {

// A record whose X tells which one it was: its position in DataList, from 1.
std::vector<TGPSData> Records(const std::vector<std::string>& names) {
  std::vector<TGPSData> out;
  for (const auto& name : names) {
    TGPSData d;
    SetText(d.Name, Cp949(name).toStdString());
    d.X = static_cast<double>(out.size() + 1);
    out.push_back(d);
  }
  return out;
}

RecordLists Lists(const std::vector<std::string>& names) {
  RecordLists lists;
  lists.DataList = Records(names);
  lists.DataCount = static_cast<std::int32_t>(lists.DataList.size());
  lists.PointList.resize(3);  // left from an earlier pairing
  return lists;
}

TEST(GroupSessions, SplitsTheSessionSuffixInPlace) {
  struct Case {
    std::string name;
    std::string cut;
    int session;
  };
  // Only the text after the last '-' counts, and its leading digits give the session: '+2' and
  // '2x' give 2, while a letter, nothing or an overflowing number give 0 and the name is still
  // cut. A '-' in the first place cuts nothing and, like a name without one, gives session 1.
  const Case cases[] = {
      {"P7-1", "P7", 1},     {"P7-2", "P7", 2},        {"P7-3", "P7", 3},    {"P7-A", "P7", 0},
      {"P7-", "P7", 0},      {"P7-+2", "P7", 2},       {"P7-2x", "P7", 2},   {"-1", "-1", 1},
      {"-", "-", 1},         {"A-B-2", "A-B", 2},      {"P7--2", "P7-", 2},  {"P7", "P7", 1},
      {"", "", 1},           {"도근3-2", "도근3", 2},  {"P7-99999999999", "P7", 0},
  };
  for (const auto& c : cases) {
    RecordLists lists = Lists({c.name});
    GroupSessions(lists);
    EXPECT_EQ(TextOf(lists.DataList[0].Name), Cp949(c.cut).toStdString()) << c.name;
    EXPECT_EQ(lists.DataList[0].Session, c.session) << c.name;
  }
}

// SessionFlags adds 1 for a session 1 record and 10 for a session 2 record, so 11 marks a complete
// pair.
TEST(GroupSessions, PairsBothSessionsOfEveryPoint) {
  struct Point {
    std::string name;
    int flags;
    double session1X;  // 0: the slot holds a new record
    double session2X;
  };
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<Point> points;
  };
  // Points come in the order their names first appear, and a repeated session takes the later
  // record. Records of sessions other than 1 and 2 make no point, which is why P7 is absent from
  // the case of other sessions.
  const Case cases[] = {
      {"both sessions, and a point with session 1 only", {"P7-1", "P7-2", "P8-1"}, {{"P7", 11, 1, 2}, {"P8", 1, 3, 0}}},
      {"a later record of the same session wins", {"P7-1", "P7-1", "P7-2"}, {{"P7", 11, 2, 3}}},
      {"session 2 first", {"P7-2", "P7-1"}, {{"P7", 11, 2, 1}}},
      {"a paired point stays paired", {"P7-1", "P7-2", "P7-1", "P7-2"}, {{"P7", 11, 3, 4}}},
      {"session 2 only, twice", {"P7-2", "P7-2"}, {{"P7", 10, 0, 2}}},
      {"other sessions are dropped", {"P7-3", "P7-A", "P7-0", "-1", "A-B-2", "Q"},
       {{"-1", 1, 4, 0}, {"A-B", 10, 0, 5}, {"Q", 1, 6, 0}}},
      {"names compare with case", {"p7-1", "P7-2"}, {{"p7", 1, 1, 0}, {"P7", 10, 0, 2}}},
      {"order of first appearance", {"B-1", "A-1", "C-2", "A-2", "B-2", "C-1"},
       {{"B", 11, 1, 5}, {"A", 11, 2, 4}, {"C", 11, 6, 3}}},
      {"Korean names", {"도근1-1", "도근1-2", "도근2-1"}, {{"도근1", 11, 1, 2}, {"도근2", 1, 3, 0}}},
      {"no records", {}, {}},
  };
  for (const auto& c : cases) {
    RecordLists lists = Lists(c.names);
    GroupSessions(lists);
    ASSERT_EQ(lists.PointList.size(), c.points.size()) << c.what;
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      const TSSData& p = lists.PointList[i];
      const Point& e = c.points[i];
      EXPECT_EQ(p.Name, QString::fromStdString(e.name)) << c.what << " #" << i;
      EXPECT_EQ(p.SessionFlags, e.flags) << c.what << " #" << i;
      EXPECT_EQ(p.Session1.X, e.session1X) << c.what << " #" << i;
      EXPECT_EQ(p.Session2.X, e.session2X) << c.what << " #" << i;
      // A slot without a record holds a new record; a filled slot holds its session.
      EXPECT_EQ(p.Session1.Session, e.session1X == 0 ? -1 : 1) << c.what << " #" << i;
      EXPECT_EQ(p.Session2.Session, e.session2X == 0 ? -1 : 2) << c.what << " #" << i;
    }
  }
}

TEST(GroupSessions, WalksDataListByDataCount) {
  // DataCount, not the size of DataList, bounds the walk: the third record keeps its full name and
  // a Session of -1.
  RecordLists lists = Lists({"P1-1", "P1-2", "P2-1"});
  lists.DataCount = 2;
  GroupSessions(lists);
  ASSERT_EQ(lists.PointList.size(), 1u);
  EXPECT_EQ(lists.PointList[0].SessionFlags, 11);
  EXPECT_EQ(TextOf(lists.DataList[2].Name), "P2-1");
  EXPECT_EQ(lists.DataList[2].Session, -1);
}

TEST(GroupSessions, ManyPointsKeepTheirOrderAndPairs) {
  std::vector<std::string> names;
  const int n = 3000;
  for (int s = 1; s <= 2; ++s) {
    for (int i = 0; i < n; ++i) names.push_back("P" + std::to_string(i) + "-" + std::to_string(s));
  }
  RecordLists lists = Lists(names);
  GroupSessions(lists);
  ASSERT_EQ(lists.PointList.size(), static_cast<std::size_t>(n));
  // Room for the points only, not for every record: on a big survey a point is a kilobyte.
  EXPECT_EQ(lists.PointList.capacity(), lists.PointList.size());
  for (int i = 0; i < n; ++i) {
    const TSSData& p = lists.PointList[static_cast<std::size_t>(i)];
    ASSERT_EQ(p.Name, QStringLiteral("P%1").arg(i));
    ASSERT_EQ(p.SessionFlags, 11);
    // All session 1 records come first in DataList, so point i pairs record i + 1 with record n +
    // i + 1.
    ASSERT_EQ(p.Session1.X, i + 1);
    ASSERT_EQ(p.Session2.X, n + i + 1);
  }
}

}  // namespace
