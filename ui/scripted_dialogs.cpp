/*
 * Records every prompt a window makes in one ordered list and answers confirm and file prompts
 * from three separate first-in-first-out queues, one per kind, so an answer queued for one kind
 * never feeds another. Messages take no answer, but an optional callback runs while each is
 * recorded. pendingAnswers and unexpectedPrompts report the two ways a script can disagree with
 * what the window actually asked.
 */
#include "ui/scripted_dialogs.h"

#include <utility>

namespace tarvo::ui {

void ScriptedDialogs::queueConfirm(bool answer) {
  m_confirmAnswers.push_back(answer);
}

void ScriptedDialogs::queueOpenFile(const QString& path) {
  m_openFileAnswers.push_back(path);
}

void ScriptedDialogs::queueSaveFile(const QString& path) {
  m_saveFileAnswers.push_back(path);
}

QStringList ScriptedDialogs::messages() const {
  return textsOf(Kind::Message);
}

QStringList ScriptedDialogs::questions() const {
  return textsOf(Kind::Confirm);
}

std::vector<ScriptedDialogs::Prompt> ScriptedDialogs::unexpectedPrompts() const {
  std::vector<Prompt> result;
  for (const Prompt& prompt : m_prompts) {
    if (prompt.unexpected) {
      result.push_back(prompt);
    }
  }
  return result;
}

// A sum over all three queues, so a nonzero count does not say which kind was left over.
std::size_t ScriptedDialogs::pendingAnswers() const {
  return m_confirmAnswers.size() + m_openFileAnswers.size() + m_saveFileAnswers.size();
}

// Unlike clear, keeps the record of prompts already made.
void ScriptedDialogs::dropPendingAnswers() {
  m_confirmAnswers.clear();
  m_openFileAnswers.clear();
  m_saveFileAnswers.clear();
}

void ScriptedDialogs::clear() {
  m_prompts.clear();
  m_confirmAnswers.clear();
  m_openFileAnswers.clear();
  m_saveFileAnswers.clear();
}

void ScriptedDialogs::showMessage(QWidget* /*parent*/, const QString& text) {
  Prompt prompt;
  prompt.kind = Kind::Message;
  prompt.text = text;
  m_prompts.push_back(std::move(prompt));
  // Runs after the message is recorded, so the callback already finds it in prompts().
  if (m_whileMessageShown) {
    m_whileMessageShown(text);
  }
}

bool ScriptedDialogs::confirm(QWidget* /*parent*/, const QString& question,
                              DefaultAnswer defaultAnswer) {
  Prompt prompt;
  prompt.kind = Kind::Confirm;
  prompt.text = question;
  prompt.defaultAnswer = defaultAnswer;
  bool answer = false;
  // An empty queue answers false and flags the prompt; two queued trues and three confirms give
  // true, true, false, the last flagged. defaultAnswer is only recorded, never used to answer.
  if (m_confirmAnswers.empty()) {
    prompt.unexpected = true;
  } else {
    answer = m_confirmAnswers.front();
    m_confirmAnswers.pop_front();
  }
  m_prompts.push_back(std::move(prompt));
  return answer;
}

QString ScriptedDialogs::askOpenFile(QWidget* /*parent*/, const QString& caption,
                                     const QString& filter) {
  Prompt prompt;
  prompt.kind = Kind::OpenFile;
  prompt.text = caption;
  prompt.filter = filter;
  return answerFilePrompt(std::move(prompt), m_openFileAnswers);
}

QString ScriptedDialogs::askSaveFile(QWidget* /*parent*/, const QString& caption,
                                     const QString& filter, const QString& defaultSuffix,
                                     const QString& suggestedName) {
  Prompt prompt;
  prompt.kind = Kind::SaveFile;
  prompt.text = caption;
  prompt.filter = filter;
  prompt.defaultSuffix = defaultSuffix;
  prompt.suggestedName = suggestedName;
  return answerFilePrompt(std::move(prompt), m_saveFileAnswers);
}

QStringList ScriptedDialogs::textsOf(Kind kind) const {
  QStringList texts;
  for (const Prompt& prompt : m_prompts) {
    if (prompt.kind == kind) {
      texts.append(prompt.text);
    }
  }
  return texts;
}

// Takes the prompt by value so its unexpected flag can be set before it is moved into the record.
QString ScriptedDialogs::answerFilePrompt(Prompt prompt, std::deque<QString>& answers) {
  QString answer;
  if (answers.empty()) {
    prompt.unexpected = true;
  } else {
    answer = answers.front();
    answers.pop_front();
  }
  m_prompts.push_back(std::move(prompt));
  return answer;
}

}  // namespace tarvo::ui
