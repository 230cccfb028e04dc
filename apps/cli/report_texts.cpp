/*
 * Builds the plain texts the command-line tool prints, working from data alone: comma lists, the
 * groups a download wrote before it stopped, a progress bar, a table or JSON array of differing
 * parameters, and the monitor signals picked from a comma-separated list. downloadedGroups
 * produces the three lists that downloadedGroupsText joins through listText. differenceTable and
 * differenceJson take the same difference list and side names. The helpers in the unnamed
 * namespace trim, lowercase and pad. No state is kept between calls.
 */
#include "apps/cli/report_texts.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "apps/cli/json_text.h"
#include "models/monitor_profile.h"

namespace tarvo::cli {
namespace {

// Each character is cast to unsigned char before isspace, because passing a negative char value to
// the C classification functions is undefined.
std::string trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) {
    text.remove_suffix(1);
  }
  return std::string(text);
}

std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Only lengthens: a text already at or over `width` comes back whole, so a long cell pushes its
// row out of line rather than being cut.
std::string padded(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) {
    out.append(width - out.size(), ' ');
  }
  return out;
}

}  // namespace

std::string listText(std::span<const std::string> names) {
  std::string text;
  for (const std::string& name : names) {
    // The separator is added only once text holds something, so {"P1","P2"} gives "P1, P2" and an
    // empty span gives "".
    text += (text.empty() ? "" : ", ") + name;
  }
  return text;
}

DownloadedGroups downloadedGroups(std::span<const files::DownloadStep> plan,
                                  std::span<const std::size_t> acceptedSteps) {
  // One tally per group: its number, the non-switch steps it has in the plan and how many of those
  // step indices appear among the accepted ones.
  struct Count {
    int group = 0;
    int requests = 0;
    int accepted = 0;
  };
  std::vector<Count> counts;
  for (std::size_t index = 0; index < plan.size(); ++index) {
    const files::DownloadStep& step = plan[index];
    // Station switches write no group, so they are neither requests nor accepted.
    if (step.kind == files::DownloadStepKind::SwitchStation) {
      continue;
    }
    // Linear search keeps the groups in the order they first appear in the plan, which is the
    // order the three output lists use.
    auto count = std::find_if(counts.begin(), counts.end(),
                              [&step](const Count& c) { return c.group == step.group; });
    if (count == counts.end()) {
      count = counts.insert(counts.end(), Count{step.group});
    }
    ++count->requests;
    // Acceptance is looked up by the step's index in the whole plan, switch steps included, so
    // acceptedSteps must use those same indices.
    if (std::find(acceptedSteps.begin(), acceptedSteps.end(), index) != acceptedSteps.end()) {
      ++count->accepted;
    }
  }
  DownloadedGroups groups;
  for (const Count& count : counts) {
    std::string name = "P" + std::to_string(count.group);
    // Example: a group with 4 requests and 2 accepted goes to partlyWritten; 4 of 4 goes to
    // written; 0 goes to notWritten.
    if (count.accepted == count.requests) {
      groups.written.push_back(std::move(name));
    } else if (count.accepted > 0) {
      groups.partlyWritten.push_back(std::move(name));
    } else {
      groups.notWritten.push_back(std::move(name));
    }
  }
  return groups;
}

std::string downloadedGroupsText(const DownloadedGroups& groups) {
  // Only the written list is always printed, as "none" when empty; the other two parts are left
  // out when they have no groups.
  std::string text = "groups written: " +
                     (groups.written.empty() ? std::string("none") : listText(groups.written));
  if (!groups.partlyWritten.empty()) {
    text += "; partly written: " + listText(groups.partlyWritten);
  }
  if (!groups.notWritten.empty()) {
    text += "; not written: " + listText(groups.notWritten);
  }
  return text;
}

std::string progressBar(int percent, int width) {
  // Example with width 30: percent 50 gives 15 '#' and 15 blanks, then " 50%"; 150 is clamped to
  // 100, giving 30 '#' and "100%".
  const int clamped = std::clamp(percent, 0, 100);
  const int filled = clamped * width / 100;
  std::string bar = "[";
  bar.append(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(width - filled), ' ');
  std::string number = std::to_string(clamped);
  // The number is right-aligned in three columns: "5" gets two leading blanks and "100" none.
  return bar + "] " + std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%";
}

std::string differenceTable(const std::vector<files::ParameterDifference>& differences,
                            std::string_view leftName, std::string_view rightName) {
  if (differences.empty()) {
    return {};
  }
  // Starts at 4, the width of the "name" heading; the left column starts at its heading's width.
  // Both grow to the widest entry.
  std::size_t nameWidth = 4;
  std::size_t leftWidth = leftName.size();
  for (const files::ParameterDifference& difference : differences) {
    nameWidth = std::max(nameWidth, difference.name.size());
    leftWidth = std::max(leftWidth, difference.left.size());
  }
  std::ostringstream text;
  // The code column is a fixed 7 wide, and the right column is unpadded because nothing follows
  // it.
  text << padded("code", 7) << "  " << padded("name", nameWidth) << "  "
       << padded(leftName, leftWidth) << "  " << rightName << '\n';
  for (const files::ParameterDifference& difference : differences) {
    text << padded(difference.code, 7) << "  " << padded(difference.name, nameWidth) << "  "
         << padded(difference.left, leftWidth) << "  " << difference.right << '\n';
  }
  return text.str();
}

std::string differenceJson(const std::vector<files::ParameterDifference>& differences,
                           std::string_view leftName, std::string_view rightName) {
  std::vector<std::string> items;
  items.reserve(differences.size());
  for (const files::ParameterDifference& difference : differences) {
    // The two value members take their keys from leftName and rightName, so the same list can
    // print as file/drive or any other pair.
    items.push_back(JsonObject()
                        .add("code", difference.code)
                        .add("group", difference.group)
                        .add("index", difference.index)
                        .add("name", difference.name)
                        .add(leftName, difference.left)
                        .add(rightName, difference.right)
                        .text());
  }
  return jsonArray(items);
}

SignalChoice chooseSignals(const models::GraphMonitorProfile& graph, std::string_view list) {
  SignalChoice choice;
  std::string_view rest = list;
  // Splits on commas; an empty or all-blank piece, as in "a,,b" or a trailing comma, is skipped
  // rather than refused.
  while (true) {
    const auto comma = rest.find(',');
    const std::string name = trimmed(rest.substr(0, comma));
    if (!name.empty()) {
      const auto found = std::find_if(graph.signalItems.begin(), graph.signalItems.end(),
                                      [&name](const models::MonitorSignal& signal) {
                                        // Signals whose format is Off are never matched, and they
                                        // are also left out of the list of known names below.
                                        return signal.format != models::SignalFormat::Off &&
                                               lowered(trimmed(signal.text)) == lowered(name);
                                      });
      if (found == graph.signalItems.end()) {
        std::string known;
        for (const models::MonitorSignal& signal : graph.signalItems) {
          if (signal.format != models::SignalFormat::Off) {
            known += (known.empty() ? "" : ", ") + std::string(signal.text);
          }
        }
        choice.error = "unknown signal \"";
        choice.error.append(name).append("\"; this model has: ").append(known);
        // On the first unknown name the result holds only the error, even if earlier names
        // matched.
        choice.signals.clear();
        return choice;
      }
      // A name given twice is added twice and counts twice toward the limit.
      choice.signals.push_back(&*found);
    }
    if (comma == std::string_view::npos) {
      break;
    }
    rest.remove_prefix(comma + 1);
  }
  // An empty list, or one made only of commas and blanks, is an error, and so is naming more
  // signals than the monitor has series; both leave no signals.
  if (choice.signals.empty()) {
    choice.error = "no signal named in --signals";
  } else if (choice.signals.size() > models::kMonitorSeriesCount) {
    choice.error = "at most " + std::to_string(models::kMonitorSeriesCount) + " signals";
    choice.signals.clear();
  }
  return choice;
}

}  // namespace tarvo::cli
