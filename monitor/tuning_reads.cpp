/*
 * Fills tuning displays from register block reads and steps a shown number. Blocks are read in
 * order, one awaited request each, and the registers inside a block are matched by address so that
 * their labels are set from that block's reply alone.
 */
#include "monitor/tuning_reads.h"

#include "link/number_text.h"
#include "params/parameter_reads.h"
#include "ui/language.h"

namespace tarvo::monitor {

QCoro::Task<> readBlocksInto(link::DriveLink& drive, std::vector<models::MonitorBlockRead> blocks,
                             std::vector<ShownRegister> registers) {
  QPointer<link::DriveLink> guard(&drive);
  for (const models::MonitorBlockRead& block : blocks) {
    std::vector<models::ParameterTarget> targets;
    std::vector<QPointer<QLabel>> displays;
    for (const ShownRegister& entry : registers) {
      const std::uint16_t address = entry.descriptor.registerAddress;
      // Inside means start <= address < start + count: start 100 and count 4 take addresses 100 to
      // 103.
      if (address >= block.start && address < block.start + block.count) {
        targets.push_back(models::ParameterTarget{.descriptor = entry.descriptor});
        displays.push_back(entry.display);
      }
    }
    // No request is made for a block with nothing to show, or once the link is gone.
    if (targets.empty() || !guard) {
      continue;
    }
    const auto texts = co_await params::readTargetTexts(std::move(targets), drive, {});
    for (std::size_t i = 0; i < displays.size(); ++i) {
      if (displays[i]) {
        displays[i]->setText(texts ? ui::shownText((*texts)[i]) : QString());
      }
    }
  }
}

QString steppedText(const QString& shown, int delta) {
  const std::optional<std::int32_t> current = link::parseInteger(shown.toStdString());
  // Widened before adding, so 2147483647 + 1 gives 2147483648 rather than overflowing.
  return current ? QString::number(static_cast<qint64>(*current) + delta) : shown;
}

}  // namespace tarvo::monitor
