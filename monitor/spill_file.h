#pragma once

#include <QTemporaryFile>

#include "monitor/sample_store.h"

// The graph monitor's archive of rows that left memory: a temporary file in the system's
// temporary folder, removed when the window goes. Lines are appended as they come; a save
// reads them back from the start in pieces and goes on writing at the end.
namespace tarvo::monitor {

class SpillFile final : public RowArchive {
 public:
  bool append(std::string_view lines) override;
  bool replay(const CsvPieceWriter& write) override;
  void clear() override;

 private:
  QTemporaryFile m_file;
};

}  // namespace tarvo::monitor
