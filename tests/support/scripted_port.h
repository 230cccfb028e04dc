#pragma once

// A serial port for tests that answers each request with a scripted reply: the bytes
// arrive from the event loop after send(), as from a real line. Nothing is sent without
// a script entry (the request goes unanswered).
#include <QByteArray>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "link/port/serial_port.h"

namespace tarvo::test {

class ScriptedPort : public link::SerialPort {
 public:
  // Given the request just sent, the bytes the other end answers with (none: silence).
  using Responder = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

  bool open(const link::PortSettings&) override {
    m_open = m_openSucceeds;
    return m_open;
  }
  void close() override { m_open = false; }
  [[nodiscard]] bool isOpen() const override { return m_open; }
  [[nodiscard]] QString lastError() const override {
    return m_open ? QString() : QStringLiteral("No such file or directory");
  }

  bool send(std::span<const std::uint8_t> bytes) override {
    if (!m_open) {
      return false;
    }
    sent.emplace_back(bytes.begin(), bytes.end());
    if (!m_replies.empty()) {
      const Responder responder = m_replies.front();
      m_replies.pop_front();
      const std::vector<std::uint8_t> reply = responder(bytes);
      if (!reply.empty()) {
        QTimer::singleShot(0, this, [this, reply] {
          if (!m_open) {
            return;
          }
          m_input.append(reinterpret_cast<const char*>(reply.data()),
                         static_cast<qsizetype>(reply.size()));
          Q_EMIT bytesAvailable();
        });
      }
    }
    return true;
  }
  [[nodiscard]] QByteArray readAll() override {
    QByteArray bytes;
    bytes.swap(m_input);
    return bytes;
  }
  void flushInput() override { m_input.clear(); }
  void flushOutput() override {}

  // The next request is answered by `responder`.
  void answerNext(Responder responder) { m_replies.push_back(std::move(responder)); }
  void failOpen() { m_openSucceeds = false; }

  std::vector<std::vector<std::uint8_t>> sent;

 private:
  bool m_open = false;
  bool m_openSucceeds = true;
  QByteArray m_input;
  std::deque<Responder> m_replies;
};

}  // namespace tarvo::test
