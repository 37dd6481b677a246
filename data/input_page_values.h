#pragma once
// The values of the input page "자료 입력", field by field under the names of its widgets. The main
// window copies its widgets into this before a capture and back after a restore, reset or preset;
// the survey logic never sees a widget.

#include <QString>

namespace data {

struct InputPageValues {
  // Cover group "지적위성측량부".
  double adate1_1 = 0.0;  // 측량 일자 (date-time, time of day included)
  double adate1_2 = 0.0;  // 검사 일자
  bool rb1_01 = true;     // 측량 구분: 기초측량
  bool rb1_02 = false;    //            세부측량
  bool rb1_11 = true;     // 측량 기법: 정지측량
  bool rb1_12 = false;    //            이동측량
  QString e1_01;          // 시.군.구 / 읍.면 / 동.리 / 번지
  QString e1_02;          // 지구
  QString e1_03;          // 측량자
  QString e1_04;          // 검사자

  // Observation-record group.
  double adate2_1 = 0.0;  // 관측일자
  QString e2_01;          // 지구명
  bool rb2_01 = true;     // 지구특성: 택지
  bool rb2_02 = false;    //           농경지
  bool rb2_03 = false;    //           임야
  QString e2_04;          // 관측자
  QString e2_05;          // 세트명
  QString e2_06;          // 기준국 점명, 1세션
  QString e2_07;          // 기준국 점명, 2세션
  QString e2_08;          // 수신기명 (base station)
  QString e2_09;          // 안테나 명(번호) (base station)
  QString e2_10;          // 수신기명 (rover)
  QString e2_11;          // 안테나 명(번호) (rover)
  QString e2_12;          // 안테나 높이, 1세션
  QString e2_13;          // 안테나 높이, 2세션
  QString e2_14;          // 위성고도각
  QString e2_15;          // 데이터 수신간격

  // Result-book group.
  bool rb3_01 = true;              // 측지계: 세계좌표계
  bool rb3_02 = false;             //         지역좌표계
  QString e3_002;                  // 지구명
  double adate3_1 = 0.0;           // 관측일자
  QString e3_004;                  // 투영원점
  QString e3_005;                  // 관측자
  QString e3_006;                  // 세트명
  QString e3_007, e3_008, e3_009;  // known point 1: name, horizontal and vertical residual
  QString e3_010, e3_011, e3_012;  // known point 2
  QString e3_013, e3_014, e3_015;  // known point 3
  QString e3_016, e3_017, e3_018;  // known point 4
  QString e3_019;                  // RMSE, horizontal
  QString e3_020;                  // RMSE, vertical

  bool operator==(const InputPageValues&) const = default;
};

}  // namespace data
