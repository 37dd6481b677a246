#include "data/session_pairing.h"

#include "platform/text/cp949.h"
#include "platform/text/fields.h"

#include <QHash>

#include <algorithm>

namespace data {
namespace {

void SplitSessionSuffix(TGPSData& d) {
  const std::string_view name = TextOf(d.Name);
  const std::size_t dash = name.rfind('-');
  // A leading '-' belongs to the name ("-1" is the point "-1" in session 1).
  if (dash == std::string_view::npos || dash == 0) {
    d.Session = 1;
    return;
  }
  try {
    d.Session = text::ScanWhole(name.substr(dash + 1));
  } catch (const text::NumberRangeError&) {
    d.Session = 0;  // no session of a survey; the record is dropped like any other unknown session
  }
  SetText(d.Name, name.substr(0, dash));
}

}  // namespace

void GroupSessions(RecordLists& lists) {
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(lists.DataCount, 0)), lists.DataList.size());
  for (std::size_t i = 0; i < count; ++i) SplitSessionSuffix(lists.DataList[i]);

  lists.PointList.clear();
  lists.PointList.reserve(count);
  // Names are unique in PointList, so the index finds the same point a search from the front would,
  // without a pass over all points for every record.
  QHash<QString, std::size_t> byName;
  byName.reserve(static_cast<qsizetype>(count / 2 + 1));
  for (std::size_t i = 0; i < count; ++i) {
    const TGPSData& d = lists.DataList[i];
    if (d.Session != 1 && d.Session != 2) continue;
    QString name = text::FromCp949(TextOf(d.Name));
    const auto found = byName.constFind(name);
    if (found == byName.cend()) {
      byName.insert(name, lists.PointList.size());
      TSSData& point = lists.PointList.emplace_back();
      point.Name = std::move(name);
      if (d.Session == 1) {
        point.Session1 = d;
        point.SessionFlags = kSession1Present;
      } else {
        point.Session2 = d;
        point.SessionFlags = kSession2Present;
      }
    } else {
      TSSData& point = lists.PointList[*found];
      if (d.Session == 1) {
        point.Session1 = d;
        if (point.SessionFlags == kSession2Present) point.SessionFlags = kBothSessions;
      } else {
        point.Session2 = d;
        if (point.SessionFlags == kSession1Present) point.SessionFlags = kBothSessions;
      }
    }
  }
}

}  // namespace data
