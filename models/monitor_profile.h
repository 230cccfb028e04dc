#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "link/parameter_descriptor.h"
#include "models/model.h"

// What the graph monitor (`TForm_Chart`) and the KV-300 gain tuning windows
// (`TForm_AutoTuning`, `TForm_Chart1`) need to know about a drive model: the signals a
// chart can plot and how each is read and turned into text, the window texts, and the
// tuning parameters. Every model has a graph monitor; only KV-300 has gain tuning.
namespace tarvo::models {

struct MonitorColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend constexpr bool operator==(const MonitorColour&, const MonitorColour&) = default;
};

// A named control and the caption it shows (empty caption: the control has none).
struct MonitorControl {
  std::string_view name;
  std::string_view caption;
};

// A run of consecutive registers read with one function-3 request.
struct MonitorBlockRead {
  std::uint16_t start = 0;
  std::uint16_t count = 0;
};

// ---------------------------------------------------------------------------------------
// Graph monitor

// How a sampled value becomes the text that the value grid shows; the chart plots that
// text read back as a number, so the rounding shows in the curve as well.
enum class SignalFormat : std::uint8_t {
  Off,          // the "*None" item: the series is switched off and nothing is read for it
  Rounded,      // rounded to `decimals` (halves to even), shortest general format
  WholeNumber,  // rounded to the nearest integer and written as an integer
  AsReceived,   // character link: the reply's value text as it comes
};

// One item of a series selector.
struct MonitorSignal {
  std::string_view text;  // selector item; also the chart label of the series
  SignalFormat format = SignalFormat::Off;
  int decimals = 0;  // rounding exponent for `Rounded`: -1 one decimal place, 0 whole
  // Register models: the status register the item reads (block start + item index).
  std::uint16_t registerAddress = 0;
  // Character link: the monitor item code, the last character of the read request.
  char itemCode = '\0';
};

enum class SamplingMode : std::uint8_t {
  StatusBlock,        // one function-3 read of `sampleBlock` per sample; item k = value k
  PerSignalRequests,  // one character-link read per active series per sample
};

// Captions of the graph monitor window that differ between the models.
struct MonitorCaptions {
  std::string_view window;
  std::string_view start;       // `Btn_Start`
  std::string_view stop;        // `Btn_Stop`
  std::string_view close;       // `btnClose`
  std::string_view saveChart1;  // `SBtn_Save_Chart1`
  std::string_view saveChart2;  // `SBtn_Save_Chart2`
};

inline constexpr std::size_t kMonitorSeriesCount = 4;

struct GraphMonitorProfile {
  MonitorCaptions captions;
  // Selector items in selector order (the index a `ComboBox_SeriesN` reports).
  std::span<const MonitorSignal> signalItems;
  // Selector index chosen for series 1 to 4 when the window opens.
  std::array<std::uint8_t, kMonitorSeriesCount> defaultSelection{};
  SamplingMode sampling = SamplingMode::StatusBlock;
  MonitorBlockRead sampleBlock;  // StatusBlock only
  // PerSignalRequests only: the fixed first four characters of every read request
  // (command letters, item letter, tens digit); the signal's `itemCode` follows.
  std::string_view readRequestPrefix;
  // Shown when the sampling loop ends because the link was lost.
  std::string_view linkLostMessage;
  // Series may be off ("*None"). Show then switches all four off until a selector is
  // changed; "Start" refuses with `noSignalMessage` when all four are off; "Zoom" uses
  // the first active series of each chart and skips a chart without one.
  bool seriesCanBeOff = false;
  std::string_view noSignalMessage;
  // "Start" first pads the shorter active series of each chart with zeros (the
  // difference plus one) so both continue at about the same sample index.
  bool padSeriesOnStart = false;
  // "Start" performs "Zoom" once the sampler runs.
  bool zoomAfterStart = false;
  // Closing the window performs "Clear" first.
  bool clearOnClose = true;
};

// The graph monitor's controls and constants that every model shares.
namespace graph_monitor {

inline constexpr std::string_view kWindowClass = "TForm_Chart";

inline constexpr MonitorControl kAutoButton{"Btn_auto", "Auto"};
inline constexpr MonitorControl kZoomButton{"Btn_zoom", "Zoom"};
inline constexpr MonitorControl kClearButton{"Btn_Clear", "Clear"};
inline constexpr MonitorControl kScrollButton{"Btn_Scroll_ONOFF", "Scroll On/OFF"};
inline constexpr std::string_view kStartButton = "Btn_Start";
inline constexpr std::string_view kStopButton = "Btn_Stop";
inline constexpr std::string_view kCloseButton = "btnClose";
inline constexpr std::string_view kSaveChart1Button = "SBtn_Save_Chart1";
inline constexpr std::string_view kSaveChart2Button = "SBtn_Save_Chart2";

// Upper chart holds series 1 and 2, lower chart series 3 and 4.
inline constexpr std::array<std::string_view, 2> kCharts{"Chart1", "Chart2"};
inline constexpr std::array<std::string_view, kMonitorSeriesCount> kSeries{
    "Series1", "Series2", "LineSeries1", "LineSeries2"};
inline constexpr std::array<std::string_view, kMonitorSeriesCount> kSelectors{
    "ComboBox_Series1", "ComboBox_Series2", "ComboBox_Series3", "ComboBox_Series4"};
inline constexpr std::array<std::string_view, kMonitorSeriesCount> kSeriesLabels{
    "Label_Series1", "Label_Series2", "Label_series3", "Label_Series4"};
// Series 1 and 3 are drawn green, series 2 and 4 yellow.
inline constexpr std::array<MonitorColour, kMonitorSeriesCount> kSeriesColours{
    MonitorColour{0, 255, 0}, MonitorColour{255, 255, 0}, MonitorColour{0, 255, 0},
    MonitorColour{255, 255, 0}};

struct SpinSetting {
  std::string_view name;
  std::string_view caption;
  int minimum = 0;
  int maximum = 0;
  int step = 0;
  int initial = 0;
};

inline constexpr std::string_view kRangeGroupCaption = "Range Setting";
inline constexpr SpinSetting kXRange{"SpinEditXrange", "X Range", 50, 1000, 50, 50};
inline constexpr SpinSetting kYRange{"SpinEditYrange", "Y Range", 10, 5000, 50, 100};

// Value grid: column 0 the sample number, columns 1 to 4 the series; row 0 the header.
inline constexpr std::string_view kValueGrid = "StringGrid_Value";
inline constexpr int kGridColumns = 5;
inline constexpr int kGridInitialRows = 16;
inline constexpr std::array<std::string_view, kMonitorSeriesCount> kGridHeaders{
    "Series1", "Series2", "Series3", "series4"};
// Once the sample counter exceeds this, every sample adds a row and scrolls one down.
inline constexpr int kGridScrollAfterSample = 11;

// Axes when the window opens (automatic scaling off; the sample axis maximum is the
// chart's own) and after "Clear".
inline constexpr double kInitialValueAxisMinimum = -100.0;
inline constexpr double kInitialValueAxisMaximum = 100.0;
inline constexpr double kInitialSampleAxisMinimum = -50.0;
inline constexpr double kClearedValueAxisMinimum = -100.0;
inline constexpr double kClearedValueAxisMaximum = 100.0;
inline constexpr double kClearedSampleAxisMinimum = -100.0;
inline constexpr double kClearedSampleAxisMaximum = 0.0;

// Chart pictures.
inline constexpr std::string_view kSaveDefaultExtension = "bmp";
inline constexpr std::string_view kSaveFilter = "*.bmp|*.bmp";

}  // namespace graph_monitor

// ---------------------------------------------------------------------------------------
// Gain tuning (KV-300)

// What a register of the auto tuning page is for.
enum class AutoTuningRole : std::uint8_t {
  JogPattern,        // step 2 "쓰기" writes these edits in table order, skipping empty ones
  ReadOnly,          // read with its block, never shown or written
  AutoTuningSwitch,  // step 3 "ON" writes 1, step 9 "OFF" writes 0
  SystemResponse,    // step 5 "높임"/"낮춤" step it by one
  InertiaRatio,      // step 8 shows the drive's estimate
};

// One register of the auto tuning page, in the order `TThread_AutoTune_READ` reads them.
struct AutoTuningRegister {
  std::string_view parameter;  // code and name in the drive's parameter map
  std::string_view label;      // page text beside the row (empty: no row)
  link::ParameterDescriptor descriptor;
  AutoTuningRole role = AutoTuningRole::ReadOnly;
  std::string_view edit;         // empty: no edit
  std::string_view display;      // empty: read but not shown
  std::string_view editDefault;  // the edit's text when the page opens
  std::string_view hint;         // guidance beside the edit (no check is made)
  bool hidden = false;           // edit and display exist but are not shown
};

// Step 1: a radio button choosing the automatic jog pattern.
struct TuningOperationMode {
  MonitorControl button;
  std::string_view travelLimit;  // under the heading `travelLimitHeading`
  std::string_view pattern;
  std::uint32_t autoJogMode = 0;  // value written to the automatic jog mode register
};

// One row of the advanced settings window.
struct GainRow {
  std::string_view label;
  std::string_view parameter;
  link::ParameterDescriptor descriptor;
  std::string_view edit;  // empty: stepped by the response buttons instead
  std::string_view display;
  std::string_view writeButton;  // caption `AdvancedTuningWindow::writeCaption`; empty: none
  // Shows the value times `AdvancedTuningWindow::convertedFactor` as the shortest decimal
  // text of the product; empty: the row has no converted value.
  std::string_view convertedDisplay;
};

struct AutoTuningPage {
  std::string_view windowClass;
  std::string_view caption;
  std::string_view reader;
  std::span<const AutoTuningRegister> registers;  // in read order
  std::span<const MonitorBlockRead> reads;
  link::ParameterDescriptor autoJogMode;  // the automatic jog switch register
  std::uint32_t autoJogOff = 0;
  std::string_view travelLimitHeading;
  std::span<const TuningOperationMode> modes;
  MonitorControl jogParameterWrite;  // step 2
  MonitorControl autoTuningOn;       // step 3
  MonitorControl autoJogStart;       // step 4
  MonitorControl responseUp;         // step 5
  MonitorControl responseDown;       // step 5
  MonitorControl openAdvanced;       // step 6
  MonitorControl autoJogStop;        // step 7
  MonitorControl emergencyStop;      // step 7, red
  std::array<std::string_view, 2> emergencyStopNotes;
  MonitorControl autoTuningOff;   // step 9
  std::string_view closeCaption;  // the close button (no control name is fixed for it)
  // Silver until auto tuning is switched off, then blue.
  std::array<std::string_view, 2> closingNotes;
  std::string_view noModeMessage;  // "시작" with neither mode chosen
};

struct AdvancedTuningWindow {
  std::string_view windowClass;
  std::string_view caption;
  std::span<const GainRow> rows;
  std::span<const MonitorBlockRead> gainReads;  // their values fill `rows` in order
  std::string_view writeCaption;
  std::string_view convertedHeading;
  double convertedFactor = 0.0;
  std::string_view sampler;
  // One chart with two series; follow mode is always on and there is no value grid.
  std::string_view chart;
  std::array<std::string_view, 2> series;
  std::array<std::string_view, 2> selectors;
  std::array<std::string_view, 2> seriesLabels;
  // Selector indices into the graph monitor's signal list of the same model.
  std::array<std::uint8_t, 2> defaultSelection{};
  // The start, stop, clear, zoom, auto and close buttons, the range spin edits and the
  // link-lost message are those of the model's graph monitor (`graph_monitor`,
  // `GraphMonitorProfile::captions`, `GraphMonitorProfile::linkLostMessage`).
};

struct GainTuningProfile {
  bool available = false;  // false: no tuning pages, every other field empty
  AutoTuningPage autoTuning;
  AdvancedTuningWindow advanced;
  // Both pages paint these on their buttons and notes.
  MonitorColour disabledCaption;  // silver
  MonitorColour doneNote;         // blue
  MonitorColour normalCaption;    // black
};

// ---------------------------------------------------------------------------------------

struct MonitorProfile {
  GraphMonitorProfile graph;
  GainTuningProfile tuning;
};

const MonitorProfile& monitorProfile(Model model);

// --- Building blocks of the per-model tables ---------------------------------------

// A register model's graph monitor: every sample is one read of `sampleBlock`, the
// series are always on, and closing the window clears it.
constexpr GraphMonitorProfile statusBlockMonitor(
    const MonitorCaptions& captions, std::span<const MonitorSignal> signals,
    std::array<std::uint8_t, kMonitorSeriesCount> defaultSelection, MonitorBlockRead sampleBlock,
    std::string_view linkLostMessage) {
  return GraphMonitorProfile{
      .captions = captions,
      .signalItems = signals,
      .defaultSelection = defaultSelection,
      .sampling = SamplingMode::StatusBlock,
      .sampleBlock = sampleBlock,
      .readRequestPrefix = "",
      .linkLostMessage = linkLostMessage,
      .seriesCanBeOff = false,
      .noSignalMessage = "",
      .padSeriesOnStart = false,
      .zoomAfterStart = false,
      .clearOnClose = true,
  };
}

}  // namespace tarvo::models
