#pragma once

#include <span>
#include <string>
#include <vector>

#include "files/download_plan.h"
#include "files/parameter_compare.h"
#include "models/monitor_profile.h"

// Texts `tarvo` prints that are worked out from data alone: the progress bar, the table
// of differing parameters, the signals named for the monitor.
namespace tarvo::cli {

// "[##########          ]  50%" for a terminal; `width` bar characters.
std::string progressBar(int percent, int width = 30);

// One line per differing parameter, "P2-07  Speed Gain  1500 -> 1200" with the names of
// the two sides as the heading; an empty text when nothing differs.
std::string differenceTable(const std::vector<files::ParameterDifference>& differences,
                            std::string_view leftName, std::string_view rightName);

// The same as a JSON array of objects {code, group, index, name, left, right} with the
// two value members named `leftName` and `rightName` ("file", "drive").
std::string differenceJson(const std::vector<files::ParameterDifference>& differences,
                           std::string_view leftName, std::string_view rightName);

// "P2-07, P2-08": names listed with commas; empty for none.
std::string listText(std::span<const std::string> names);

// Which groups a download that ended early had written, each group in the order it
// first comes in the plan: every request of the group sent and accepted, some, or none.
// Groups are named "P2".
struct DownloadedGroups {
  std::vector<std::string> written;
  std::vector<std::string> partlyWritten;
  std::vector<std::string> notWritten;
};
DownloadedGroups downloadedGroups(std::span<const files::DownloadStep> plan,
                                  std::span<const std::size_t> acceptedSteps);
// "groups written: P1, P2; partly written: P3; not written: P4, P5" (an empty list left
// out, except that "groups written: none" is said).
std::string downloadedGroupsText(const DownloadedGroups& groups);

// The monitor signals named in a comma-separated list ("Motor Speed[RPM],Load Rate[%]"),
// each as the graph monitor's selector lists it (case and surrounding blanks do not
// matter), at most four. On a name the model does not have, `error` names it and the
// signals it has.
struct SignalChoice {
  std::vector<const models::MonitorSignal*> signals;
  std::string error;
};
SignalChoice chooseSignals(const models::GraphMonitorProfile& graph, std::string_view list);

}  // namespace tarvo::cli
