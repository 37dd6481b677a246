#include "data/session_pairing.h"

#include "platform/text/cp949.h"
#include "platform/text/fields.h"

#include <QHash>

#include <algorithm>
#include <vector>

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

  // First every record learns its point: names are unique in PointList, so the index finds the same
  // point a search from the front would, without a pass over all points for every record. The points
  // are then made at their exact number; a survey records each point twice, so room for every record
  // would be twice what is needed.
  constexpr std::size_t kNoPoint = static_cast<std::size_t>(-1);
  std::vector<std::size_t> pointOf(count, kNoPoint);
  std::vector<QString> names;
  {
    QHash<QString, std::size_t> byName;
    byName.reserve(static_cast<qsizetype>(count / 2 + 1));
    for (std::size_t i = 0; i < count; ++i) {
      const TGPSData& d = lists.DataList[i];
      if (d.Session != 1 && d.Session != 2) continue;
      QString name = text::FromCp949(TextOf(d.Name));
      const auto found = byName.constFind(name);
      if (found != byName.cend()) {
        pointOf[i] = *found;
        continue;
      }
      pointOf[i] = names.size();
      byName.insert(name, names.size());
      names.push_back(std::move(name));
    }
  }

  lists.PointList.clear();
  lists.PointList.shrink_to_fit();
  lists.PointList.resize(names.size());
  for (std::size_t p = 0; p < names.size(); ++p) lists.PointList[p].Name = std::move(names[p]);
  std::vector<QString>().swap(names);
  for (std::size_t i = 0; i < count; ++i) {
    if (pointOf[i] == kNoPoint) continue;
    const TGPSData& d = lists.DataList[i];
    TSSData& point = lists.PointList[pointOf[i]];
    const std::int32_t flag = d.Session == 1 ? kSession1Present : kSession2Present;
    (d.Session == 1 ? point.Session1 : point.Session2) = d;
    point.SessionFlags = point.SessionFlags == 0 || point.SessionFlags == flag ? flag : kBothSessions;
  }
}

}  // namespace data
