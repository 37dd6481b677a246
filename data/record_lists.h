#pragma once
// The record lists that live while a measurement file is opened: the heads and observations the
// reader fills and the points the pairing makes of them.

#include "data/survey_records.h"

#include <cstdint>
#include <vector>

namespace data {

struct RecordLists {
  std::vector<TGPSHead> HeadList;
  std::vector<TGPSData> DataList;
  std::vector<TSSData> PointList;
  std::int32_t HeadCount = 0;  // the size of HeadList whenever the reader or FindOrAddHead has run
  std::int32_t DataCount = 0;  // 0 while a read runs, the size of DataList after a successful one

  // Empties all three lists, gives their memory back and sets both counters to 0.
  void Clear();
};

// The lists of the running program.
RecordLists& GlobalRecordLists();
// Start-up and shut-down steps of the global lists.
void InitRecordLists();
void FreeRecordLists();

// Index of the first head in HeadList that is the same head as `head` (SameHead); appends `head`
// when there is none. HeadCount follows the size of HeadList.
int FindOrAddHead(RecordLists& lists, const TGPSHead& head);

}  // namespace data
