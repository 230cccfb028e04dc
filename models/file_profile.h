#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "models/model.h"

// Everything the parameter file, upload, viewer, download and report sheet need to know
// about one drive model: the sections of its parameter file, the texts and choices of
// its upload and download, and the template of its report sheet. Behaviour lives in
// files/; this is the data it is driven by.
namespace tarvo::models {

// --- Parameter file --------------------------------------------------------------------

// One section of a parameter file: a header line, then one value line per parameter of
// the group, Pn-01 first. Readers skip the header without checking it and take the value
// lines by position.
struct FileSection {
  int group = 0;            // n of Pn
  std::string_view header;  // the header line as written, "[P1--]"
  int valueCount = 0;       // value lines after the header
};

// A parameter named by its code Pn-xx.
struct FileParameter {
  int group = 0;
  int index = 0;  // xx, 1-based
};

inline constexpr std::string_view kParameterFileExtension = "lpa";  // default extension
inline constexpr std::string_view kParameterFileLineEnd = "\r\n";   // after every line

// P1-01 (Motor ID) not 0 means a catalogued motor: the eight motor constants P1-02 to
// P1-09 are then written to the file as this text and neither checked nor downloaded.
inline constexpr FileParameter kMotorIdParameter{1, 1};
inline constexpr int kFirstMotorConstantIndex = 2;
inline constexpr int kLastMotorConstantIndex = 9;
inline constexpr std::string_view kMotorConstantPlaceholder = "default";

// The only line the Save Report window shows after a failed save.
inline constexpr std::string_view kSaveErrorLine = "-------error occured!!-------.";

// --- Progress window and memo windows (one design in every loader) --------------------

inline constexpr std::string_view kProcessWindowName = "TForm_Process";
inline constexpr std::string_view kProcessWindowCaption = "Processing";
inline constexpr std::string_view kProcessProgressBarName = "ProgressBar1";
inline constexpr int kProcessProgressMaximum = 100;  // range 0 to 100
// Caption while the groups are read (upload, drive view of the download, report read).
inline constexpr std::string_view kReadingParametersCaption = "Reading parameters......";

struct MemoWindowNames {
  std::string_view windowName;
  std::string_view caption;
  std::string_view memoName;  // read-only, vertical scroll bar
};

inline constexpr MemoWindowNames kSaveReportWindow{"TForm_Save_Report", "Save Report", "Memo_Save"};
inline constexpr MemoWindowNames kOpenReportWindow{"TForm_OPEN_REPORT", "Open Report", "Memo_OPEN"};

// The File menu's items (open, upload, download, report) are part of the link profile
// (MenuCommand::OpenParameterFile, Upload, Download, Report).

// --- Upload and viewer ------------------------------------------------------------------

struct UploadTexts {
  std::string_view confirmation;  // Yes/No question before anything is read
  std::string_view saveFailureMessage;
  // The main window is disabled from the question on (else only while Save Report is open).
  bool disablesMainWindowFromQuestion = false;
  std::string_view saveReportCloseCaption;  // the Save Report window's one button
};

struct ViewerTexts {
  bool disablesMainWindow = false;
  std::string_view openReportCloseCaption;  // the Open Report window's one button
};

// --- Download ---------------------------------------------------------------------------

enum class ServoOnCheck {
  BeforeDownload,     // first step of the download button; refused with servoOnMessage
  BeforeWindowOpens,  // the menu command checks; the window does not open when refused
};

enum class DownloadProgress {
  TensPerGroup,              // one step before P1, then 10 after P1, 20 after P2, ...
  StepPerGroup,              // one step (1 %) per group
  StepPerGroupAndParameter,  // one step per group and one per parameter written
};

// What the download does with one section of the file: the range check's message and how
// many values it writes, Pn-01 first (one function-16 block, or one write per parameter
// where the model writes each parameter alone). For P1 the check message is the one of a
// drive whose Motor ID is 0; DownloadMotorRule holds the rest.
struct DownloadGroupWrite {
  int group = 0;
  int writeCount = 0;
  std::string_view checkMessage;        // shown for the first value out of range
  bool appendsParameterNumber = false;  // message directly followed by the 1-based number
};

// P1 of a file whose Motor ID is not 0: P1-01 is checked and written alone, then the tail
// from P1-10 on; the motor constants in between hold kMotorConstantPlaceholder.
struct DownloadMotorRule {
  int tailFirstIndex = 0;  // 10
  int tailCount = 0;
  std::string_view motorIdMessage;  // check message of P1-01 alone
  std::string_view tailMessage;     // check message of the tail
};

struct DownloadProfile {
  ServoOnCheck servoOnCheck = ServoOnCheck::BeforeDownload;
  std::string_view servoOnMessage;
  // The question is confirmationPrefix + full file name + confirmationSuffix.
  std::string_view confirmationPrefix;
  std::string_view confirmationSuffix;
  // The progress caption is progressCaptionPrefix directly followed by the full file name.
  std::string_view progressCaptionPrefix;
  std::span<const DownloadGroupWrite> groupWrites;  // in the order of the file's sections
  DownloadMotorRule motorRule;
  bool writesEachParameterAlone = false;  // character link: no block writes
  // Later requests go to the station address taken from this parameter of the file.
  std::optional<FileParameter> stationIdParameter;
  // Written once more, alone (function 6), after the group writes, in this order.
  std::span<const FileParameter> finalSingleWrites;
  std::string_view successMessage;  // empty: no message
  bool closesWindowOnSuccess = false;
  std::string_view failureMessage;
  DownloadProgress progress = DownloadProgress::StepPerGroup;
  // Window and buttons.
  std::string_view designCaption;  // before a file has been chosen
  std::string_view downloadButtonCaption;
  std::string_view cancelButtonCaption;
  bool hasReadButton = false;  // `Btn_Read`, caption kDownloadReadCaption
};

inline constexpr std::string_view kDownloadWindowName = "TForm_DownLoad";
inline constexpr std::string_view kDownloadMemoName = "Memo_DownLoad";
inline constexpr std::string_view kDownloadButtonName = "Btn_DownLoad";
inline constexpr std::string_view kDownloadCancelButtonName = "Btn_Cancel";
inline constexpr std::string_view kDownloadReadButtonName = "Btn_Read";
inline constexpr std::string_view kDownloadReadCaption = "Read";
// Window caption once a file is chosen: this text followed by the full file name.
inline constexpr std::string_view kDownloadPreviewCaptionPrefix = "DownLoad Preview ";
// Window caption while the drive's parameters are shown (`Btn_Read`).
inline constexpr std::string_view kDownloadDriveViewCaption = "Parameters of Drive";
// Check message for a value that is not a number (every model).
inline constexpr std::string_view kDownloadInvalidDataMessage = "Invalid Data";
// Failure message of the register-protocol loaders (missed reply to the last request).
inline constexpr std::string_view kDownloadFailedMessage =
    "다운로드 실패!, 케이블 접속상태 또는 서보 전원을 확인하세요";

// --- Report sheet -----------------------------------------------------------------------

// Sheet columns, counted from 1.
inline constexpr int kColumnA = 1;
inline constexpr int kColumnB = 2;
inline constexpr int kColumnC = 3;
inline constexpr int kColumnD = 4;
inline constexpr int kColumnE = 5;
inline constexpr int kColumnF = 6;
inline constexpr int kColumnG = 7;
inline constexpr int kColumnH = 8;
inline constexpr int kColumnJ = 10;
inline constexpr int kColumnK = 11;

// One fixed text of the template.
struct ReportCell {
  int row = 0;  // from 1
  int column = 0;
  std::string_view text;
};

// The rows one group takes in a block: one row per parameter, Pn-01 first.
struct ReportGroupRows {
  int group = 0;
  int firstRow = 0;
  int lastRow = 0;
};

// The four columns of a parameter block.
struct ReportBlockColumns {
  int mark = 0;    // "*" beside some parameters
  int number = 0;  // parameter number
  int name = 0;    // parameter name
  int value = 0;   // filled by Read
};

inline constexpr ReportBlockColumns kReportLeftColumns{kColumnA, kColumnB, kColumnC, kColumnD};
inline constexpr ReportBlockColumns kReportRightColumns{kColumnE, kColumnF, kColumnG, kColumnH};
inline constexpr int kReportStatusLabelColumn = kColumnJ;
inline constexpr int kReportStatusValueColumn = kColumnK;

inline constexpr int kReportFirstParameterRow = 2;  // row 1 holds the headings

// Headings and status captions, the same in every model's template.
// clang-format off
inline constexpr std::array<ReportCell, 10> kReportFixedCells{{
    {1,  kColumnB, "메뉴"},
    {1,  kColumnC, "메뉴명"},
    {1,  kColumnD, "저장값"},
    {1,  kColumnF, "메뉴"},
    {1,  kColumnG, "메뉴명"},
    {1,  kColumnH, "저장값"},
    {1,  kColumnJ, "알람이력"},
    {12, kColumnJ, "상태정보"},
    {13, kColumnJ, "입력"},
    {26, kColumnJ, "출력"},
}};
// clang-format on

// Status block: the alarm history in K2-K11 (its only label is J1), the input labels
// from J14 with their states beside them in K, the output labels from J27 likewise.
inline constexpr int kReportAlarmHistoryFirstRow = 2;
inline constexpr int kReportAlarmHistoryCount = 10;
inline constexpr int kReportInputFirstRow = 14;
inline constexpr int kReportOutputFirstRow = 27;

enum class ReportNumberStyle {
  TwoDigitGroup,  // "P01-01": "P", two-digit group, "-", two-digit index
  BlankOneDigit,  // " P1-01": a blank, "P", one-digit group, "-", two-digit index
  Plain,          // "P1-01": as the pages and `tarvo` write codes
};

struct ReportButtonCaptions {
  std::string_view read;   // `Button_Read`: read the drive and fill the sheet
  std::string_view clear;  // `Button_Clear`: empty the value cells
  std::string_view save;   // `Button_Save`: save the sheet to a file
  std::string_view quit;   // `Button_Quit`: close the window
};

struct ReportTemplate {
  ReportButtonCaptions buttons;
  std::span<const ReportGroupRows> leftBlock;   // columns A-D
  std::span<const ReportGroupRows> rightBlock;  // columns E-H
  ReportNumberStyle numberStyle = ReportNumberStyle::BlankOneDigit;
  // Number cells whose text does not follow numberStyle.
  std::span<const ReportCell> numberExceptions;
  std::span<const ReportCell> marks;  // the "*" texts in columns A and E
  // Name cells the template is known to hold (column C or G).
  std::span<const ReportCell> names;
  std::span<const std::string_view> inputLabels;   // J14 downwards
  std::span<const std::string_view> outputLabels;  // J27 downwards
};

inline constexpr std::string_view kReportWindowName = "TForm_Report";
inline constexpr std::string_view kReportWindowCaption = "REPORT";
inline constexpr int kReportClientWidth = 789;
inline constexpr int kReportClientHeight = 700;
inline constexpr std::string_view kReportSheetControlName = "F1Book_Report";
inline constexpr std::string_view kReportReadButtonName = "Button_Read";
inline constexpr std::string_view kReportClearButtonName = "Button_Clear";
inline constexpr std::string_view kReportSaveButtonName = "Button_Save";
inline constexpr std::string_view kReportQuitButtonName = "Button_Quit";
inline constexpr std::string_view kReportFileExtension = "vts";  // default extension
inline constexpr std::string_view kReportSheetName = "Sheet1";
inline constexpr std::string_view kReportPageFooter = "Page &P";

// --- Texts the English loaders (TV-200S, TV-200, TV-100) share --------------------------

inline constexpr UploadTexts kEnglishUploadTexts{
    .confirmation = "Save parameters?",
    .saveFailureMessage = "File save fail. Check the file being used or not",
    .disablesMainWindowFromQuestion = false,
    .saveReportCloseCaption = "Close",
};

inline constexpr ViewerTexts kEnglishViewerTexts{
    .disablesMainWindow = false,
    .openReportCloseCaption = "CLOSE",
};

inline constexpr std::string_view kEnglishDownloadConfirmationPrefix = "DownLoad ";
inline constexpr std::string_view kEnglishDownloadConfirmationSuffix = " are you sure?";
inline constexpr std::string_view kEnglishDownloadProgressPrefix = "Downloading parameters......";
inline constexpr std::string_view kEnglishDownloadButtonCaption = "DownLoad";
inline constexpr std::string_view kEnglishDownloadCancelCaption = "Cancel";

inline constexpr ReportButtonCaptions kEnglishReportButtons{"Read", "Clear", "Save", "Quit"};

// --- The profile ------------------------------------------------------------------------

struct FileProfile {
  bool available = false;                 // false only for the empty profile
  std::span<const FileSection> sections;  // ascending group order
  UploadTexts upload;
  ViewerTexts viewer;
  DownloadProfile download;
  ReportTemplate report;
};

// The model's file profile. Every model has one; a value outside the enumeration gets an
// empty profile (available false, empty tables).
const FileProfile& fileProfile(Model model);

// Lines of a complete parameter file: one header and the value lines of every section.
int parameterFileLineCount(const FileProfile& profile);

// The text of a number cell in the report's parameter blocks, for example "P01-01" or
// " P1-01". Template cells listed in ReportTemplate::numberExceptions take precedence.
std::string reportNumberText(ReportNumberStyle style, int group, int index);

}  // namespace tarvo::models
