#include "data/record_lists.h"

namespace data {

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
  lists.HeadCount = static_cast<std::int32_t>(lists.HeadList.size());
  for (std::size_t i = 0; i < lists.HeadList.size(); ++i) {
    if (SameHead(lists.HeadList[i], head)) return static_cast<int>(i);
  }
  lists.HeadList.push_back(head);
  lists.HeadCount = static_cast<std::int32_t>(lists.HeadList.size());
  return lists.HeadCount - 1;
}

}  // namespace data
