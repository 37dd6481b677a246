#pragma once
// What each header text is called on the input page "자료 입력": its group's short name, then the
// caption of its field, so that a message about a text tells the user which field to look at.

#include <QString>

namespace data {

// The name of text `slot` of the cover record (DiF01), e.g. "지적위성측량부 측량자".
QString CoverTextName(int slot);
// ... of the observation record (DiF02), e.g. "관측기록부 지구명".
QString ObservationTextName(int slot);
// ... of the result book's record (DiF03), e.g. "결과부 좌표변환 2행 수평차".
QString ResultTextName(int slot);

}  // namespace data
