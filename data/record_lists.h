#pragma once
// The record lists that live while a measurement file is opened: the heads and observations the
// reader fills and the points the pairing makes of them.

#include "data/survey_records.h"

#include <cstdint>
#include <string>
#include <unordered_map>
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

// FindOrAddHead for a reader that alone fills HeadList, from empty: it gives the same index, but finds
// a head among those with the same texts instead of among all heads. A receiver that reconnects
// writes a new connection ID along the file; searching every head for every observation made such a
// file take time that grows with the square of its length.
class HeadFinder {
 public:
  explicit HeadFinder(RecordLists& lists);
  int FindOrAdd(const TGPSHead& head);

 private:
  RecordLists& lists_;
  // Indexes into HeadList, in list order, of the heads with the same HeadTextsKey.
  std::unordered_map<std::string, std::vector<int>> byTexts_;
  // The last head asked for and its index: the observations under one head come one after another.
  TGPSHead last_{};
  int lastIndex_ = -1;
};

}  // namespace data
