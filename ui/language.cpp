/*
 * Chooses, stores and installs the interface language. Korean is the source language, so
 * installing it only removes the English translator. English loads a QTranslator from a resource
 * once and reuses it on later switches. g_installed records which language is in effect, and
 * shownText and shownString translate through one fixed context only while English is installed.
 * chosenLanguage tries, in order, an explicit code, the TARVO_LANG environment variable, the saved
 * setting and the system locale.
 */
#include "ui/language.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include "ui/user_settings.h"

namespace tarvo::ui {
namespace {

// Every suite text is looked up in one context: most of them live in plain tables that
// know nothing of Qt's classes (see scripts/translations).
constexpr char kContext[] = "tarvo";
constexpr char kTranslationFile[] = ":/i18n/tarvo_en.qm";
constexpr char kSettingKey[] = "language";

Language g_installed = Language::Korean;

}  // namespace

// Any locale that is not Korean, including an unrecognised one, maps to English.
Language languageForLocale(QStringView localeName) {
  return languageFromCode(localeName) == Language::Korean ? Language::Korean : Language::English;
}

std::optional<Language> languageFromCode(QStringView code) {
  // The language part of "ko_KR.UTF-8", "en-GB", "ko@euro".
  qsizetype end = 0;
  // The leading letters form the language part, e.g. "en-GB" stops at '-' and gives "en". An empty
  // or letterless code matches neither language and gives none.
  while (end < code.size() && code[end].isLetter()) {
    ++end;
  }
  const QStringView language = code.left(end);
  if (language.compare(u"ko", Qt::CaseInsensitive) == 0) {
    return Language::Korean;
  }
  if (language.compare(u"en", Qt::CaseInsensitive) == 0) {
    return Language::English;
  }
  return std::nullopt;
}

QString languageCode(Language language) {
  return language == Language::Korean ? QStringLiteral("ko") : QStringLiteral("en");
}

std::optional<Language> savedLanguage() {
  return languageFromCode(userSettings().value(QLatin1String(kSettingKey)).toString());
}

void saveLanguage(Language language) {
  QSettings settings = userSettings();
  settings.setValue(QLatin1String(kSettingKey), languageCode(language));
  // sync writes the value out now, not only when the settings object goes away.
  settings.sync();
}

Language chosenLanguage(QStringView overrideCode) {
  if (const auto chosen = languageFromCode(overrideCode)) {
    return *chosen;
  }
  if (const auto fromEnvironment = languageFromCode(qEnvironmentVariable("TARVO_LANG"))) {
    return *fromEnvironment;
  }
  if (const auto saved = savedLanguage()) {
    return *saved;
  }
  return languageForLocale(QLocale::system().name());
}

bool installLanguage(Language language) {
  // The static QPointer keeps the translator across calls, parented to the application, and reads
  // null once it is destroyed.
  static QPointer<QTranslator> english;
  if (english != nullptr) {
    QCoreApplication::removeTranslator(english);
  }
  // The flag is reset first, so a failed English load leaves Korean in effect, which matches the
  // translator just removed.
  g_installed = Language::Korean;
  if (language == Language::Korean) {
    return true;
  }
  if (english == nullptr) {
    english = new QTranslator(QCoreApplication::instance());
    // A failed load deletes the translator, leaving the pointer null, so the next English install
    // tries the load again.
    if (!english->load(QLatin1String(kTranslationFile))) {
      delete english;
      return false;
    }
  }
  QCoreApplication::installTranslator(english);
  g_installed = Language::English;
  return true;
}

Language installedLanguage() {
  return g_installed;
}

QString shownText(std::string_view text) {
  // Korean and empty texts come back as the UTF-8 text unchanged; an empty text is never looked
  // up.
  if (g_installed == Language::Korean || text.empty()) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  const QByteArray source(text.data(), static_cast<qsizetype>(text.size()));
  // QCoreApplication::translate returns the source text when the catalogue has no entry for it.
  return QCoreApplication::translate(kContext, source.constData());
}

std::string shownString(std::string_view text) {
  // Korean skips the round trip through QString.
  if (g_installed == Language::Korean) {
    return std::string(text);
  }
  return shownText(text).toStdString();
}

}  // namespace tarvo::ui
