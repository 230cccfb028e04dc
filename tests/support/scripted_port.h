#pragma once

// A serial port for tests that answers each request with a scripted reply: the bytes
// arrive from the event loop after send(), as from a real line. Nothing is sent without
// a script entry (the request goes unanswered).
#include <QByteArray>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

#include "runtime/link/serial_port.h"

namespace tarvo::test {

class ScriptedPort : public link::SerialPort {
 public:
  // Given the request just sent, the bytes the other end answers with (none: silence).
  using Responder = std::function<std::vector<std::uint8_t>(std::span<const std::uint8_t>)>;

  bool open(const link::PortSettings& settings) override {
    m_baud = settings.baud;
    m_open = m_openSucceeds;
    return m_open;
  }
  void close() override { m_open = false; }
  [[nodiscard]] bool isOpen() const override { return m_open; }
  [[nodiscard]] int baudRate() const override { return m_baud; }
  [[nodiscard]] QString lastError() const override {
    return m_open ? QString() : QStringLiteral("No such file or directory");
  }

  bool send(std::span<const std::uint8_t> bytes) override {
    if (!m_open) {
      return false;
    }
    sent.emplace_back(bytes.begin(), bytes.end());
    sentAt.push_back(std::chrono::steady_clock::now());
    if (!m_replies.empty()) {
      const Scripted scripted = m_replies.front();
      m_replies.pop_front();
      deliverLater(scripted.responder(bytes), scripted.delay);
    }
    return true;
  }

  // `bytes` arrive on the line after `delay`, whatever was asked.
  void deliverLater(std::vector<std::uint8_t> bytes, std::chrono::milliseconds delay) {
    if (bytes.empty()) {
      return;
    }
    QTimer::singleShot(delay, this, [this, bytes] {
      if (!m_open) {
        return;
      }
      m_input.append(reinterpret_cast<const char*>(bytes.data()),
                     static_cast<qsizetype>(bytes.size()));
      Q_EMIT bytesAvailable();
    });
  }
  [[nodiscard]] QByteArray readAll() override {
    QByteArray bytes;
    bytes.swap(m_input);
    return bytes;
  }
  void flushInput() override { m_input.clear(); }
  void flushOutput() override {}

  // The next request is answered by `responder`, `delay` after it was sent.
  void answerNext(Responder responder,
                  std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    m_replies.push_back({std::move(responder), delay});
  }
  void failOpen() { m_openSucceeds = false; }

  std::vector<std::vector<std::uint8_t>> sent;
  std::vector<std::chrono::steady_clock::time_point> sentAt;

 private:
  struct Scripted {
    Responder responder;
    std::chrono::milliseconds delay;
  };

  bool m_open = false;
  bool m_openSucceeds = true;
  int m_baud = 9600;
  QByteArray m_input;
  std::deque<Scripted> m_replies;
};

}  // namespace tarvo::test
