#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace tarvo::ui {

// The languages the suite speaks. Its own texts are the Korean-locale texts; English is a
// translation of them (translations/tarvo_en.ts, built into every program).
enum class Language { Korean, English };

// The language a locale name asks for: Korean for "ko" and "ko_*", English otherwise
// ("C", "en_US.UTF-8", "de_DE", an empty name).
[[nodiscard]] Language languageForLocale(QStringView localeName);
// "ko" or "en" (any case, also "ko_KR", "en_GB" and the like); nothing for anything else.
[[nodiscard]] std::optional<Language> languageFromCode(QStringView code);
[[nodiscard]] QString languageCode(Language language);

// The user's own choice, remembered per user for every program of the suite.
[[nodiscard]] std::optional<Language> savedLanguage();
void saveLanguage(Language language);

// The language a program starts in: `overrideCode` (a command-line choice) if it names
// one, else TARVO_LANG, else the saved choice, else the system locale.
[[nodiscard]] Language chosenLanguage(QStringView overrideCode = {});

// Makes `language` the one shownText() speaks in this process (an application object
// must exist). False when the English translation could not be loaded: the texts then
// stay Korean, and the caller may say so.
bool installLanguage(Language language);
[[nodiscard]] Language installedLanguage();

// A text of the suite (a table text, a message, a caption) in the installed language.
[[nodiscard]] QString shownText(std::string_view text);
[[nodiscard]] std::string shownString(std::string_view text);

}  // namespace tarvo::ui
