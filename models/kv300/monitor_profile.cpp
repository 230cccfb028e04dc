/*
 * Describes the KV-300 monitor window and its two tuning windows as one constant MonitorProfile.
 * Fifteen status signals feed the graph. The auto tuning page lists ten registers with their edit
 * and label controls, default texts and input hints, plus a plan of block reads that fetches them.
 * The advanced page lists six gain rows, which have their own block reads. Each read plan covers
 * its rows' registers in the rows' own order. kProfile joins these arrays with the window and
 * button settings, and monitorProfile() returns it.
 */
#include "models/monitor_profile.h"
#include "models/model_folders.h"

namespace tarvo::models::kv300 {
namespace {

using link::makeDescriptor;
using link::ValueKind;

// Status registers 11..25 (St-02 to St-16), read as one block per sample.
constexpr std::array<MonitorSignal, 15> kSignals{{
    {"CMD Speed[RPM]", SignalFormat::Rounded, -1, 11, '\0'},
    {"Motor Speed[RPM]", SignalFormat::Rounded, -1, 12, '\0'},
    {"CCW Speed Limit[RPM]", SignalFormat::Rounded, -1, 13, '\0'},
    {"CW Speed Limit[RPM]", SignalFormat::Rounded, -1, 14, '\0'},
    {"CMD Pulse", SignalFormat::WholeNumber, 0, 15, '\0'},
    {"Feedback Pulse", SignalFormat::WholeNumber, 0, 16, '\0'},
    {"Pulse ERR", SignalFormat::WholeNumber, 0, 17, '\0'},
    {"Command Torque[%]", SignalFormat::Rounded, -1, 18, '\0'},
    {"Load Rate[%]", SignalFormat::Rounded, -1, 19, '\0'},
    {"Max Load Rate[%]", SignalFormat::Rounded, -1, 20, '\0'},
    {"CCW Torque Limit[%]", SignalFormat::Rounded, -1, 21, '\0'},
    {"CW Torque Limit[%]", SignalFormat::Rounded, -1, 22, '\0'},
    {"Inertia Ratio", SignalFormat::Rounded, -1, 23, '\0'},
    {"MULTI Turns", SignalFormat::WholeNumber, 0, 24, '\0'},
    {"Single Turn", SignalFormat::WholeNumber, 0, 25, '\0'},
}};

// Auto tuning page registers in read order: 1003..1008, 216..218, 301.
constexpr std::array<AutoTuningRegister, 10> kAutoTuningRegisters{{
    {"JOG-04 Jog Speed1", "조그 속도 1 [rpm]",
     makeDescriptor(1003, ValueKind::Float, -9999.9F, 9999.9F, -1), AutoTuningRole::JogPattern,
     "EditATuning_01", "STextATuning_01", "500", " ◁ '500' 이상입력"},
    {"JOG-05 Jog Time1/REV1", "조그 시간 1 / 조그 회전수 1 [sec]/[rev]",
     makeDescriptor(1004, ValueKind::Float, 0.0F, 5000.0F, -1), AutoTuningRole::JogPattern,
     "EditATuning_02", "STextATuning_02", "5", " ◁ '5' 이상입력"},
    {"JOG-06 Jog Speed2", "조그 속도 2 [rpm]",
     makeDescriptor(1005, ValueKind::Float, -9999.9F, 9999.9F, -1), AutoTuningRole::JogPattern,
     "EditATuning_03", "STextATuning_03", "-500", " ◁ '-500' 이하입력"},
    {"JOG-07 Jog Time2/REV2", "조그 시간 2 / 조그 회전수 2 [sec]/[rev]",
     makeDescriptor(1006, ValueKind::Float, 0.0F, 5000.0F, -1), AutoTuningRole::JogPattern,
     "EditATuning_04", "STextATuning_04", "5", " ◁ '5' 이상입력"},
    {"JOG-08 Jog Speed3", "", makeDescriptor(1007, ValueKind::Float, -9999.9F, 9999.9F, -1),
     AutoTuningRole::ReadOnly, "", "", "", ""},
    // Time 3 must be 0 so that the drive runs only the two patterns, forward and reverse.
    {"JOG-09 Jog Time3/REV3", "조그 시간 3 / 조그 회전수 3 [sec]/[rev]",
     makeDescriptor(1008, ValueKind::Float, 0.0F, 5000.0F, -1), AutoTuningRole::JogPattern,
     "EditATuning_06", "STextATuning_06", "0",
     "조그시간 3 에 '0' 을 입력해야 2가지 패턴임을 인식합니다."},
    {"P2-17 Auto Tuning", "P2-17", makeDescriptor(216, ValueKind::Integer, 0.0F, 1.0F, 0),
     AutoTuningRole::AutoTuningSwitch, "EditATuning_07", "STextATuning_07", "", "", true},
    {"P2-18 System Response", "5. 시스템 응답성",
     makeDescriptor(217, ValueKind::Integer, 1.0F, 19.0F, 0), AutoTuningRole::SystemResponse, "",
     "STextATuning_08", "", ""},
    {"P2-19 Inertia Ratio", "8. 시스템 관성비 추적값",
     makeDescriptor(218, ValueKind::Float, 1.0F, 50.0F, -1), AutoTuningRole::InertiaRatio, "",
     "STextATuning_09", "", ""},
    {"P3-02 PI-IP Control", "", makeDescriptor(301, ValueKind::Float, 0.0F, 100.0F, -1),
     AutoTuningRole::ReadOnly, "", "", "", ""},
}};

// The three reads are 1003 for 6, 216 for 3 and 301 for 1. Together they fetch exactly the ten
// registers of kAutoTuningRegisters, 1003..1008, 216..218 and 301, in the rows' order.
constexpr std::array<MonitorBlockRead, 3> kAutoTuningReads{{{1003, 6}, {216, 3}, {301, 1}}};

// Each mode has a radio button and caption, a travel limit text (없음 for mode 1, 있음 for mode 2),
// the pair of jog quantities it uses, and a number. Mode 1 uses run speed and run time; mode 2
// uses run speed and shaft revolutions, matching the Time/REV labels of the jog rows. The numbers
// 1 and 2 lie inside the 0..2 range of the autoJogMode descriptor at register 1002, whose 0 is
// autoJogOff.
constexpr std::array<TuningOperationMode, 2> kOperationModes{{
    {{"Rbtn_01", "운전모드 1"}, "없음", "운전속도 / 운전시간", 1},
    {{"Rbtn_02", "운전모드 2"}, "있음", "운전속도 / 축회전수", 2},
}};

// Rows 1 and 5 are gains in Hz; their "6000 환산값" column shows them times 6.28. Row 6
// is stepped by "높임"/"낮춤", and the drive derives the other gains from it.
// clang-format off
constexpr std::array<GainRow, 6> kGainRows{{
    // label, parameter, register and limits, edit, display, write button, converted value
    {"1. 속도제어 비례이득", "P3-05 SC Loop Gain1 [Hz]", makeDescriptor(304, ValueKind::Float, 0.0F, 1000.0F, -1),  "edtTune_01", "STextTuning_01", "btnTuning_01", "STextTuning_01_1"},
    {"2. 속도적분 시정수",   "P3-06 SC TC1 [ms]",        makeDescriptor(305, ValueKind::Float, 0.0F, 10000.0F, -1), "edtTune_02", "STextTuning_02", "btnTuning_02", ""},
    {"3. 가속 시간",         "P3-10 ACCEL Time [ms]",    makeDescriptor(309, ValueKind::Float, 0.0F, 90000.0F, -1), "edtTune_03", "STextTuning_03", "btnTuning_03", ""},
    {"4. 감속 시간",         "P3-11 DECEL Time [ms]",    makeDescriptor(310, ValueKind::Float, 0.0F, 90000.0F, -1), "edtTune_04", "STextTuning_04", "btnTuning_04", ""},
    {"5. 위치 비례이득",     "P5-05 PC P Gain1 [Hz]",    makeDescriptor(504, ValueKind::Float, 0.0F, 500.0F, -1),   "edtTune_05", "STextTuning_05", "btnTuning_05", "STextTuning_05_1"},
    {"6. 시스템 응답성",     "P2-18 System Response",    makeDescriptor(217, ValueKind::Integer, 1.0F, 19.0F, 0),   "",           "STextTuning_06", "",             ""},
}};
// clang-format on

constexpr std::array<MonitorBlockRead, 4> kGainReads{{{304, 2}, {309, 2}, {504, 1}, {217, 1}}};

// The graph reads one status block that starts at register 11 and is 15 long, so registers 11
// through 25, one per entry of kSignals; the four indexes pick the signals shown first. On the
// advanced page, kGainReads fetches 304–305, 309–310, 504 and 217, which are the six gain rows'
// registers in order. convertedFactor multiplies a Hz gain for its second column, so a gain of 100
// shows 628.
constexpr MonitorProfile kProfile{
    // "CMD Speed[RPM]", "Motor Speed[RPM]", "Load Rate[%]", "Max Load Rate[%]" when the
    // window opens.
    .graph = statusBlockMonitor({.window = "Monitoring Window",
                                 .start = "시 작",
                                 .stop = "정 지",
                                 .close = "닫 기",
                                 .saveChart1 = "Chart1 저장",
                                 .saveChart2 = "Chart2 저장"},
                                kSignals, {0, 1, 8, 9}, {11, 15},
                                "통신포트 또는 케이블을 확인 하십시오!"),
    .tuning =
        {
            .available = true,
            .autoTuning =
                {
                    .windowClass = "TForm_AutoTuning",
                    .caption = "AutoTuning Mode",
                    .reader = "TThread_AutoTune_READ",
                    .registers = kAutoTuningRegisters,
                    .reads = kAutoTuningReads,
                    .autoJogMode = makeDescriptor(1002, ValueKind::Integer, 0.0F, 2.0F, 0),
                    .autoJogOff = 0,
                    .travelLimitHeading = "이송거리 제한",
                    .modes = kOperationModes,
                    .jogParameterWrite = {"btnJogParaSet", "쓰기"},
                    .autoTuningOn = {"btnATuningON", "ON"},
                    .autoJogStart = {"btnAutoJog_ON", "시작"},
                    .responseUp = {"btnFBspeedH", "높임"},
                    .responseDown = {"btnFBspeedL", "낮춤"},
                    .openAdvanced = {"btn_Chart", "들어가기"},
                    .autoJogStop = {"btnAutoJog_Off", "정지"},
                    .emergencyStop = {"BTN_ESTOP", "비상정지"},
                    .emergencyStopNotes = {"비상시 누르세요", "오토조그 운전을 멈춥니다"},
                    .autoTuningOff = {"btnATuningOFF", "OFF"},
                    .closeCaption = "닫 기",
                    .closingNotes = {" Auto Tuning 운전이 끝났습니다. ",
                                     "실부하 운전을 통해 더욱  정밀한 Tuning을 하고자 하는 경우는 "
                                     "수동으로 Tuning 하시기 바랍니다. "},
                    .noModeMessage = "Please select Mode1 or Mode2",
                },
            .advanced =
                {
                    .windowClass = "TForm_Chart1",
                    .caption = "고급 설정 화면",
                    .rows = kGainRows,
                    .gainReads = kGainReads,
                    .writeCaption = "쓰기",
                    .convertedHeading = "6000 환산값",
                    .convertedFactor = 6.28,
                    .sampler = "TThread_Chart_Read1",
                    .chart = "Chart1",
                    .series = {"Series1", "Series2"},
                    .selectors = {"ComboBox_Series1", "ComboBox_Series2"},
                    .seriesLabels = {"Label_Series1", "Label_Series2"},
                    // "CMD Speed[RPM]", "Motor Speed[RPM]"
                    .defaultSelection = {0, 1},
                },
            .disabledCaption = {192, 192, 192},
            .doneNote = {0, 0, 255},
            .normalCaption = {0, 0, 0},
        },
};

}  // namespace

// Returns the namespace constant itself, so the reference stays valid for the whole run.
const MonitorProfile& monitorProfile() {
  return kProfile;
}

}  // namespace tarvo::models::kv300
