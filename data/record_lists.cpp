/*
 * Holds the program-wide record lists and finds or appends receiver heads in HeadList.
 * FindOrAddHead compares with every head through SameHead. HeadFinder indexes the heads present
 * when it is built by their HeadTextsKey, and must then be the only code appending to HeadList, or
 * its index misses the new heads. Both keep HeadCount equal to the size of HeadList.
 */
#include "data/record_lists.h"

#include <cmath>

namespace data {

// Swapping with empty vectors gives their capacity back, which clear() alone would keep.
void RecordLists::Clear() {
  std::vector<TGPSHead>().swap(HeadList);
  std::vector<TGPSData>().swap(DataList);
  std::vector<TSSData>().swap(PointList);
  HeadCount = 0;
  DataCount = 0;
}

RecordLists& GlobalRecordLists() {
  static RecordLists lists;
  return lists;
}

void InitRecordLists() { GlobalRecordLists().Clear(); }

void FreeRecordLists() { GlobalRecordLists().Clear(); }

int FindOrAddHead(RecordLists& lists, const TGPSHead& head) {
  // HeadCount is set from the list before the search, so the counter is right even when the head
  // is found and nothing is appended.
  lists.HeadCount = static_cast<std::int32_t>(lists.HeadList.size());
  for (std::size_t i = 0; i < lists.HeadList.size(); ++i) {
    if (SameHead(lists.HeadList[i], head)) return static_cast<int>(i);
  }
  lists.HeadList.push_back(head);
  lists.HeadCount = static_cast<std::int32_t>(lists.HeadList.size());
  return lists.HeadCount - 1;
}

namespace {

bool SameValues(const TGPSHead& a, const TGPSHead& b) {
  return a.TH == b.TH && a.Ellipsoid == b.Ellipsoid && a.Projection == b.Projection && a.Origin == b.Origin &&
         a.ConnectionId == b.ConnectionId;
}

}  // namespace

HeadFinder::HeadFinder(RecordLists& lists) : lists_(lists) {
  for (std::size_t i = 0; i < lists_.HeadList.size(); ++i) {
    byTexts_[HeadTextsKey(lists_.HeadList[i])].push_back(static_cast<int>(i));
  }
}

int HeadFinder::FindOrAdd(const TGPSHead& head) {
  lists_.HeadCount = static_cast<std::int32_t>(lists_.HeadList.size());
  // Heads are only ever appended, so the first head that matched a head matches it still.
  if (lastIndex_ >= 0 && SameValues(head, last_)) return lastIndex_;
  // Only heads with the same texts can be the same head. Among them the first within 0.001 of TH
  // wins, which is the one a front-to-back SameHead search would find.
  std::vector<int>& candidates = byTexts_[HeadTextsKey(head)];
  int found = -1;
  for (const int i : candidates) {
    if (std::fabs(lists_.HeadList[static_cast<std::size_t>(i)].TH - head.TH) <= 0.001) {
      found = i;
      break;
    }
  }
  if (found < 0) {
    lists_.HeadList.push_back(head);
    lists_.HeadCount = static_cast<std::int32_t>(lists_.HeadList.size());
    found = lists_.HeadCount - 1;
    candidates.push_back(found);
  }
  last_ = head;
  lastIndex_ = found;
  return found;
}

}  // namespace data
