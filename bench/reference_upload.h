#pragma once

// What one whole `tarvo upload` of a KV-300 puts on the wire, measured once: an upload run
// as a process against an unpaced simulated drive in this process, whose request log
// shows every request. The upload sends only register reads (function 3), whose reply
// carries four bytes per register asked for. The benchmarks that time uploads against a
// paced line compare with the wire bound of these bytes (10 bits a byte at the baud rate),
// and check that every timed run saved the same file.
#include <chrono>
#include <cstdint>
#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "models/model_profile.h"
#include "models/parameter_group.h"
#include "program_process.h"
#include "sim/simulated_drive.h"

namespace tarvo::bench {

inline constexpr models::Model kModel = models::Model::Kv300;
inline constexpr std::uint8_t kReadFunction = 3;
// Station, function, byte count and CRC around a read reply's data.
inline constexpr std::uint64_t kReadReplyFrameBytes = 5;
inline constexpr std::uint64_t kBytesPerRegister = 4;
inline constexpr std::chrono::seconds kRunLimit{60};

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> uploadArguments(const std::string& file, const std::string& device,
                                                int baud) {
  return {"upload", file, "--model", "KV-300", "--port", device, "--baud", std::to_string(baud),
          "--json"};
}

// The "seconds" member of tarvo's JSON result; none when it is missing.
inline std::optional<double> reportedSeconds(const std::string& json) {
  const std::string name = "\"seconds\":";
  const auto at = json.find(name);
  if (at == std::string::npos) {
    return std::nullopt;
  }
  try {
    return std::stod(json.substr(at + name.size()));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The bytes one whole upload puts on the wire, and the file it saves, from an upload
// against an unpaced drive with Motor ID 0 (every group read, motor constants included).
struct ReferenceUpload {
  std::uint64_t wireBytes = 0;
  std::string file;
  std::string failure;
};

inline ReferenceUpload referenceUpload(const std::string& file, int baud) {
  sim::SimulatorOptions options;
  options.model = kModel;
  options.station = 1;
  sim::SimulatedDrive drive(options);
  const models::ParameterGroup* motor = models::findGroup(kModel, 1);
  drive.setRegister(motor->rows[0].descriptor.registerAddress, 0.0);
  ReferenceUpload reference;
  const test::ProgramRun upload =
      test::runProgram(TARVO_PATH, uploadArguments(file, drive.devicePath(), baud), {}, kRunLimit);
  if (upload.exitCode != 0) {
    reference.failure = "tarvo upload failed: " + upload.errors;
    return reference;
  }
  for (const auto& request : drive.requests()) {
    if (request.size() < 6 || request[1] != kReadFunction) {
      reference.failure = "the upload sent a request other than a register read";
      return reference;
    }
    const std::uint64_t registers = (std::uint64_t{request[4]} << 8U) | request[5];
    reference.wireBytes += request.size() + kReadReplyFrameBytes + kBytesPerRegister * registers;
  }
  reference.file = readFile(file);
  return reference;
}

}  // namespace tarvo::bench
