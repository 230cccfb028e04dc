/*
 * Defines the text pages and drawing labels declared in the header, as Korean raw literals held by
 * string_view, so each view stays valid for the whole program. The communication-trouble page is
 * built from three views, and its middle view is picked at compile time by _WIN32. Windows builds
 * get the COM-port instructions; other systems get the /dev/tty and dialout-group ones. The first
 * and last parts are shared.
 */
#include "apps/station/help_texts.h"

namespace tarvo::station {

// Three parts shown one after another; the middle one names the serial ports the way the
// user's system does.
const std::array<std::string_view, 3> kCommTroubleText{
    R"text(*. PC-Loader 통신이 안될 경우 확인 사항

1. 드라이브의 제어 전원이 켜져 있는지 확인하십시오.

2. 통신 케이블이 바르게 결선되어 있는지 확인하십시오.
   (메인 화면의 "통신 케이블" 그림 참조)

)text",
#ifdef _WIN32
    R"text(3. USB-시리얼 변환기를 사용하는지 확인하십시오.
   변환기를 사용하는 경우, 운영체제가 변환기에 부여한 COM 번호를
   장치 관리자의 "포트(COM & LPT)" 항목에서 확인한 뒤
   로더에서 그 번호를 선택하십시오.
)text",
#else
    R"text(3. USB-시리얼 변환기를 사용하는지 확인하십시오.
   변환기를 꽂은 뒤 터미널에서 "ls /dev/ttyUSB* /dev/ttyS*" 로 장치 이름
   (예: /dev/ttyUSB0)을 확인하고, 로더에서 그 포트를 선택하십시오.
   변환기가 보이지 않으면 "sudo dmesg | tail" 로 시스템이 변환기를
   인식했는지 확인하십시오.
   포트를 사용할 권한이 없다는 메시지가 나오면 사용자를 dialout 그룹에
   추가한 뒤 ("sudo usermod -aG dialout $USER") 다시 로그인하십시오.
)text",
#endif
    R"text(
4. KV-100, KV-200 드라이브는 판넬 로더나 핸디 로더를 사용한 뒤에는
   드라이브 전원을 껐다가 다시 켠 다음 PC 로더를 사용하십시오.

5. 표준 Modbus 사양의 드라이브(KV-200Q, KV-200SQ, KV-300Q)는
   PC 로더를 지원하지 않습니다.

6. KV-100 중 일부 변형 모델은 PC 로더 통신을 지원하지 않으며,
   표준 KV-100 은 일정 생산 시리즈 이후의 제품부터 통신이 가능합니다.
   사용 중인 제품의 해당 여부는 제조사에 문의하십시오.

7. 판넬 로더나 핸디 로더 등 드라이브 전용 로더로도 통신이 되지 않으면
   드라이브 이상이므로 제조사에 수리(A/S)를 의뢰하십시오.
)text",
};

// A single raw literal; the help window wraps it in a one-element span. The rpm example inside is
// worked by hand: 10,000 ÷ 8,000 × 60 gives 75 rpm.
const std::string_view kTipText = R"text(1. 전원 투입 시 비상 정지 알람이 발생할 때
   외부 24 V 전원이 드라이브 전원보다 늦게 들어오면, 드라이브는
   비상 정지 입력이 열린 것으로 보고 알람을 냅니다.
   비상 정지 입력을 a 접점(Normally Open)으로 설정하십시오.
     - KV-200 : P2-30
     - KV-300 : P2-26

2. 모터 브레이크 배선
   모터 브레이크는 드라이브 출력으로 직접 구동하지 말고
   반드시 외부 릴레이를 거쳐 ON/OFF 하십시오.

3. 위치 지령과 모터 속도 (계산 예)
   위치 지령 10 kpps, 엔코더 2000 펄스일 때
     - 오픈 컬렉터 (4 체배) : 10,000 ÷ (2,000 × 4) × 60 = 75 rpm
     - 라인 드라이버 : 10,000 ÷ 2,000 × 60 = 300 rpm

4. 위치 펄스를 주어도 모터가 돌지 않을 때
   - 운전 모드 P2-1 이 2 (위치 운전) 인지 확인하십시오.
   - 펄스 입력 논리를 확인하십시오. (KV-200 : P4-14, KV-300 : P5-2)
   - 지령 펄스가 들어오는지 상태 표시로 확인하십시오.
     (KV-200 : St-03, KV-300 : St-06)
   - 입력 조건을 확인하십시오 : SVON 입력, CW/CCW 리미트 입력,
     STOP 입력, 알람 발생 여부
   - 출력 트랜지스터의 정격 전류는 30 mA 입니다.

5. 단자대 결선도
   각 드라이브의 단자대 결선도는 제조사 홈페이지의 자료실(다운로드)에서
   받을 수 있습니다.
)text";

// A raw literal, shown verbatim as plain text, so its quotation marks and line breaks need no
// escaping.
const std::string_view kFaqText = R"text(Q1. 드라이브의 통신 방식은 무엇입니까?
A.  Modbus 프로토콜을 사용합니다.
    - KV-200, KV-300 : RTU 모드
    - KV-100 : ASCII 모드

Q2. 표준 Modbus 와 확장 Modbus 는 무엇이 다릅니까?
A.  표준 Modbus : 모델명에 "Q" 가 붙은 드라이브 (KV-200Q, KV-200SQ, KV-300Q)
    - 정수 값만 주고받습니다.
    - PC 로더는 지원하지 않습니다.
    - PLC, 터치 패널과 쉽게 연결할 수 있습니다.
    확장 Modbus : 그 밖의 모든 모델
    - 32 비트 실수 값 (-99999.9 ~ 99999.9) 을 주고받습니다.
    - PC 로더를 지원합니다.
    - 다른 기기와 연결하려면 그 기기에 프로토콜을 구현해야 합니다.

Q3. 모터의 보호 등급은 어떻게 됩니까?
A.  IP54 입니다. (오일 씰 부착 시 IP55)

Q4. 모터 브레이크의 정격은 어떻게 됩니까?
A.  - 소형 프레임 : DC 24 V, 0.5 A
    - 대형 프레임 : DC 24 V 또는 DC 90 V, 1 A
)text";

// Designated initialisers follow the declaration order; rs485Note is shown as a label under the
// cable drawings, not inside them.
const CableLabels kCableLabels{
    .pcPort = "PC  COM 포트 (D-SUB 9P)",
    .converter = "RS232C / RS485 변환기",
    .drivePort = "SERVO DRIVE 통신 포트",
    .rs485Note = "꼬임선(Twisted pair) 사용, 여러 대는 데이지 체인으로 연결",
};

// Each field feeds one part of CommandWiringDrawing's painting: the section titles, the two box
// titles, and the notes by the pulse and analog wiring.
const WiringLabels kWiringLabels{
    .lineDriver = "위치 지령 : 라인 드라이버 출력",
    .openCollector = "위치 지령 : 오픈 컬렉터 출력",
    .analog = "아날로그 지령 (속도 / 토크)",
    .controller = "상위 제어기",
    .drive = "SERVO DRIVE  CN1",
    .twistedPair = "꼬임선(Twisted pair) 사용",
    .shielded = "실드선 사용",
};

// ConnectorDrawing joins title and view with two spaces into one heading.
const ConnectorLabels kConnectorLabels{
    .title = "CN1 단자 번호",
    .view = "(납땜면에서 본 그림)",
};

}  // namespace tarvo::station
