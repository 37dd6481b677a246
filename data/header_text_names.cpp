/*
 * Names the header text slots of the three records for messages. Each caption table is a
 * function-local static built on first use. Named puts the group name, a space and the slot's
 * caption together.
 */
#include "data/header_text_names.h"

#include "data/header_records.h"

#include <array>
#include <cstddef>

namespace data {
namespace {

template <std::size_t N>
QString Named(const QString& group, const std::array<QString, N>& captions, int slot) {
  // A slot outside the table, such as -1 or 8 for the cover, yields the group name alone.
  if (slot < 0 || static_cast<std::size_t>(slot) >= N) return group;
  return group + u' ' + captions[static_cast<std::size_t>(slot)];
}

}  // namespace

QString CoverTextName(int slot) {
  // Indexed like DiF01::Text: slots 4 and 6 are the two dates that StoreCoverHeader formats.
  static const std::array<QString, DiF01::kTextCount> captions = {
      QStringLiteral("측량 구분"), QStringLiteral("측량 기법"), QStringLiteral("시.군.구 / 읍.면 / 동.리 / 번지"),
      QStringLiteral("지구"),      QStringLiteral("측량 일자"), QStringLiteral("측량자"),
      QStringLiteral("검사 일자"), QStringLiteral("검사자")};
  return Named(QStringLiteral("지적위성측량부"), captions, slot);
}

QString ObservationTextName(int slot) {
  // Slot 0 is the record's title, set from the survey kind; the others follow the group's fields.
  static const std::array<QString, DiF02::kTextCount> captions = {
      QStringLiteral("제목"),
      QStringLiteral("지구명"),
      QStringLiteral("관측일자"),
      QStringLiteral("지구특성"),
      QStringLiteral("관측자"),
      QStringLiteral("세트명"),
      QStringLiteral("기준국 점명 1세션"),
      QStringLiteral("기준국 점명 2세션"),
      QStringLiteral("기준국 수신기명"),
      QStringLiteral("기준국 안테나 명(번호)"),
      QStringLiteral("이동국 수신기명"),
      QStringLiteral("이동국 안테나 명(번호)"),
      QStringLiteral("안테나 높이 1세션"),
      QStringLiteral("안테나 높이 2세션"),
      QStringLiteral("위성고도각"),
      QStringLiteral("데이터 수신간격")};
  return Named(QStringLiteral("관측기록부"), captions, slot);
}

QString ResultTextName(int slot) {
  // Slots 7 to 18 are the four rows of the known-point table, three texts a row.
  static const std::array<QString, DiF03::kTextCount> captions = [] {
    // Only slots 0 to 6 are listed here; the rest are filled below.
    std::array<QString, DiF03::kTextCount> c = {
        QStringLiteral("제목"),   QStringLiteral("측지계"), QStringLiteral("지구명"), QStringLiteral("관측일자"),
        QStringLiteral("투영원점"), QStringLiteral("관측자"), QStringLiteral("세트명")};
    const QString columns[] = {QStringLiteral("기지점명"), QStringLiteral("수평차"), QStringLiteral("수직차")};
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 3; ++col) {
        // Slot 7 + 3 * row + col: row 1, col 1 gives slot 11, "좌표변환 2행 수평차".
        c[static_cast<std::size_t>(7 + 3 * row + col)] = QStringLiteral("좌표변환 %1행 ").arg(row + 1) + columns[col];
      }
    }
    // The two slots after slot 18, the table's last.
    c[19] = QStringLiteral("평균제곱근오차(RMSE) 수평차");
    c[20] = QStringLiteral("평균제곱근오차(RMSE) 수직차");
    return c;
  }();
  return Named(QStringLiteral("결과부"), captions, slot);
}

}  // namespace data
