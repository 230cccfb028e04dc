#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

#include "ui/dialogs.h"

// Dialogs for tests: every prompt is recorded in order and answered at once from the
// answers the test queued beforehand, so a window under test never blocks on a modal box.
// A prompt that finds no queued answer is recorded as unexpected and answered No (or with
// an empty path, i.e. cancelled), which is the answer that changes least.
namespace tarvo::ui {

class ScriptedDialogs final : public Dialogs {
 public:
  enum class Kind { Message, Confirm, OpenFile, SaveFile };

  // One prompt as the window made it. text is the message, the question or the file
  // dialog's caption; filter and defaultSuffix are set for file prompts only.
  struct Prompt {
    Kind kind = Kind::Message;
    QString text;
    QString filter;
    QString defaultSuffix;
    QString suggestedName;                             // save prompts: the name offered
    bool unexpected = false;                           // no answer was queued for it
    DefaultAnswer defaultAnswer = DefaultAnswer::Yes;  // questions only
  };

  // Answers for the next prompts of each kind, taken first in, first out.
  void queueConfirm(bool answer);
  void queueOpenFile(const QString& path);
  void queueSaveFile(const QString& path);

  // Everything shown so far, in order.
  const std::vector<Prompt>& prompts() const { return m_prompts; }
  // The texts of showMessage calls, in order.
  QStringList messages() const;
  // The texts of confirm calls, in order.
  QStringList questions() const;
  // The prompts that found no queued answer.
  std::vector<Prompt> unexpectedPrompts() const;
  // Queued answers not yet taken by a prompt.
  std::size_t pendingAnswers() const;
  // Forgets the queued answers no prompt has taken.
  void dropPendingAnswers();
  // Forgets the record and every queued answer.
  void clear();
  // Runs while a message is "on screen" (after it is recorded, before showMessage
  // returns), as a user reading a modal box would let the event loop run meanwhile.
  void whileMessageShown(std::function<void(const QString&)> action) {
    m_whileMessageShown = std::move(action);
  }

  void showMessage(QWidget* parent, const QString& text) override;
  using Dialogs::confirm;
  bool confirm(QWidget* parent, const QString& question, DefaultAnswer defaultAnswer) override;
  QString askOpenFile(QWidget* parent, const QString& caption, const QString& filter) override;
  using Dialogs::askSaveFile;
  QString askSaveFile(QWidget* parent, const QString& caption, const QString& filter,
                      const QString& defaultSuffix, const QString& suggestedName) override;

 private:
  QStringList textsOf(Kind kind) const;
  // Records a file prompt and takes its answer from answers (empty when none is queued).
  QString answerFilePrompt(Prompt prompt, std::deque<QString>& answers);

  std::vector<Prompt> m_prompts;
  std::deque<bool> m_confirmAnswers;
  std::deque<QString> m_openFileAnswers;
  std::deque<QString> m_saveFileAnswers;
  std::function<void(const QString&)> m_whileMessageShown;
};

}  // namespace tarvo::ui
