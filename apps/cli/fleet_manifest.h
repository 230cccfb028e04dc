#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/model.h"

// The manifest `tarvo backup` writes beside the parameter files it saved, and `tarvo
// verify --manifest` and `tarvo restore` read:
//
//   {"suiteVersion": "1.4.0", "started": "2025-01-01T10:00:00+09:00", "ended": "...",
//    "drives": [{"line": "line1", "port": "/dev/ttyUSB0", "baud": 57600, "station": 1,
//                "model": "KV-300", "file": "line1/KV-300_station1.lpa",
//                "sha256": "…", "outcome": "saved"}],
//    "lineFailures": [{"line": "line2", "port": "tcp://…", "reason": "…"}]}
//
// A drive whose save failed has "outcome": "failed: <reason>" and an empty "sha256"; one
// a scan found but could not recognise has "model": "unknown" and no "file".
// "lineFailures" holds lines that could not even be scanned.
namespace tarvo::cli {

inline constexpr std::string_view kSavedOutcome = "saved";
inline constexpr std::string_view kUnknownModel = "unknown";

struct ManifestDrive {
  std::string line;
  std::string port;
  int baud = 0;
  int station = 0;
  std::optional<models::Model> model;  // none: the scan could not recognise it
  std::string file;                    // relative to the manifest's folder
  std::string sha256;                  // lowercase hex; empty when nothing was saved
  std::string outcome;                 // "saved" or "failed: <reason>"

  [[nodiscard]] bool saved() const { return outcome == kSavedOutcome; }
};

struct LineFailure {
  std::string line;
  std::string port;
  std::string reason;
};

struct Manifest {
  std::string suiteVersion;
  std::string started;  // ISO 8601
  std::string ended;
  std::vector<ManifestDrive> drives;
  std::vector<LineFailure> lineFailures;
};

std::string manifestText(const Manifest& manifest);

struct ManifestRead {
  std::optional<Manifest> manifest;
  std::string error;
};
// Every saved drive's file is checked with fileRefusal: a manifest cannot name a file
// outside its own folder.
ManifestRead readManifest(std::string_view text);

// Why `file` is no file a manifest may name, or none: it must be a relative path of
// plain names ("line1/KV-300_station1.lpa"), with no "." or ".." part, no empty part,
// no backslash and no control character.
std::optional<std::string> fileRefusal(std::string_view file);

}  // namespace tarvo::cli
