#pragma once
// Pairs the two sessions of every point: the field application writes the session into the point
// name as a suffix ("P7-1", "P7-2").

#include "data/record_lists.h"

namespace data {

// Splits the session suffix off every name of DataList (the first DataCount records, in place), then
// refills PointList with one point per name in order of first appearance. Records of sessions other
// than 1 and 2 are dropped; a later record of the same point and session replaces the earlier one.
void GroupSessions(RecordLists& lists);

}  // namespace data
