#include <array>

#include "models/alarm_profile.h"
#include "models/model_folders.h"
#include "models/table_parts.h"

// KV-300 alarms: 16 alarm codes (0 = no alarm), the alarm registers 2100 to 2103, and a
// cause-and-remedy text for the codes 0 to 9.
namespace tarvo::models::kv300 {
namespace {

// clang-format off
constexpr auto kNames = joined(
    AlarmNames<1>{"Normal"},  //  0
    kPowerAlarmNames,         //  1 ..  5
    kMotorAlarmNames,         //  6 .. 12
    AlarmNames<3>{
        "OUTPUT EC",          // 13
        "PARA INIT",          // 14
        "EMER STOP",          // 15
    });

// Remedy index of each alarm code. Codes 10 to 15 point past the messages: they have
// none, and "조치방법" then shows nothing.
constexpr std::array<int, 16> kRemedyIndexByCode{
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,  // codes 0..9
    16, 17, 18, 19, 20, 21,        // codes 10..15
};

// Cause ("발생원인") and remedy ("조치사항") per remedy index, with the line breaks
// as the texts are stored.
constexpr std::array<std::string_view, 10> kRemedyMessages{
    // 0
    "현재 발생중인 에러가 없거나 비상정지 상태입니다",
    // 1
    "발생원인 : 출력단자(U,V,W)단락, 출력 과전류, 엔코더/엔코더 배선불량\r\r"
    "조치사항 : 출력, 엔코더 배선 점검, 리셋후 재시동. O.C계속시 드라이브 교환",
    // 2
    "발생원인 : 입력전압과대(280V이상), 회생 제동저항 소손, 관성과대\r\r"
    "조치사항 : 모터, 엔코더 배선 및 설정치 점검, 과다부하 제거",
    // 3
    "발생원인 : 기계적 과부하, 모터 오배선\r\r"
    "조치사항 : 부하상태 점검, 모터 및 엔코더 배선 점검",
    // 4
    "발생원인 : 서보 온 상태에서 주전원 차단\r\r"
    "조치사항 : 3상 주전원(R,S,T) 입력상태 점검",
    // 5
    "발생원인 : 모터 및 엔코더 관련 설정치 이상, 모터 및 엔코더 오배선, 엔코더 불량\r\r"
    "조치사항 : 모터, 엔코더 배선 및 설정치 점검",
    // 6
    "발생원인 : 게인 과다, 파라미터 설정치 이상, 과다 중력부하\r\r"
    "조치사항 : 게인 조정, 파라미터(P03-05,06)확인, 과다 중력부하 제거",
    // 7
    "발생원인 : 급가감속, 게인 설정치 이상, 지령펄스 주파수 과대(300kpps이상), 오배선,\r"
    "               기계적 과부하\r\r"
    "조치사항 : 위치 게인 조정, P05-09설정치 키움, 지령펄스 주파수 조정, 모터 및 엔코더 배선점검\r"
    "               전자 기어비 확인",
    // 8
    "발생원인 : 출력(U,V,W) 결상\r\r"
    "조치사항 : 모터 배선 점검, 서보 드라이브 교환",
    // 9
    "발생원인 : 엔코더 펄스수 설정 오류\r\r"
    "조치사항 : 엔코더 ID(P01-12)를 정확히 설정, 엔코더 파손여부 확인",
};
// clang-format on

constexpr AlarmProfile kProfile{
    .names = kNames,
    .noAlarmCode = 0,
    .presentNoAlarmText = "EMER STOP",
    .frames = alarmFramesFrom(2100),
    .asciiRequests = std::nullopt,
    .remedyIndexByCode = kRemedyIndexByCode,
    .remedyMessages = kRemedyMessages,
    .remedyButtonCaption = "조치방법",
    .resetButtonCaption = "리셋",
    .historyResetButtonCaption = "리셋",
    .historyResetPauseMs = 1000,
};

}  // namespace

const AlarmProfile& alarmProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv300
