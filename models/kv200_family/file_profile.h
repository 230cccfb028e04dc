#pragma once

#include <span>
#include <string_view>

#include "models/file_profile.h"

// The download of the KV-200 and the KV-200S: the servo-on check first, P1-10 to P1-15
// after the Motor ID of a catalogued motor, later requests to the station in P1-14 (Slave
// ID), one progress step per group, and the window closed after success.
namespace tarvo::models::kv200_family {

// What each model's download has of its own.
struct DownloadDifferences {
  std::string_view servoOnMessage;
  std::span<const DownloadGroupWrite> groupWrites;
  std::string_view motorIdMessage;  // check message of P1-01 alone
  std::string_view motorTailMessage;
  std::span<const FileParameter> finalSingleWrites;
  std::string_view successMessage;
};

constexpr DownloadProfile download(const DownloadDifferences& own) {
  return DownloadProfile{
      .servoOnCheck = ServoOnCheck::BeforeDownload,
      .servoOnMessage = own.servoOnMessage,
      .confirmationPrefix = kEnglishDownloadConfirmationPrefix,
      .confirmationSuffix = kEnglishDownloadConfirmationSuffix,
      .progressCaptionPrefix = kEnglishDownloadProgressPrefix,
      .groupWrites = own.groupWrites,
      .motorRule = {.tailFirstIndex = 10,
                    .tailCount = 6,
                    .motorIdMessage = own.motorIdMessage,
                    .tailMessage = own.motorTailMessage},
      .writesEachParameterAlone = false,
      .stationIdParameter = FileParameter{1, 14},
      .finalSingleWrites = own.finalSingleWrites,
      .successMessage = own.successMessage,
      .closesWindowOnSuccess = true,
      .failureMessage = kDownloadFailedMessage,
      .progress = DownloadProgress::StepPerGroup,
      .designCaption = "DownLoad Preview",
      .downloadButtonCaption = kEnglishDownloadButtonCaption,
      .cancelButtonCaption = kEnglishDownloadCancelCaption,
      .hasReadButton = true,
  };
}

}  // namespace tarvo::models::kv200_family
