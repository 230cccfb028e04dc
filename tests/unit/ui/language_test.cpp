// The user's language: which one a locale, a code, the environment and the saved choice
// pick, and that the English translation built into the program is the one shown.
#include <gtest/gtest.h>

#include <QLocale>
#include <QString>

#include <optional>
#include <string_view>

#include "ui/language.h"

namespace tarvo::ui {
namespace {

TEST(Language, ALocaleAsksForKoreanOnlyWhenItsLanguageIsKorean) {
  const struct {
    const char* locale;
    Language expected;
  } cases[] = {
      {"ko_KR", Language::Korean},       {"ko", Language::Korean},
      {"ko_KR.UTF-8", Language::Korean}, {"KO_kr", Language::Korean},
      {"kok_IN", Language::English},     {"en_US.UTF-8", Language::English},
      {"C", Language::English},          {"", Language::English},
      {"de_DE", Language::English},      {"POSIX", Language::English},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.locale);
    EXPECT_EQ(languageForLocale(QString::fromLatin1(entry.locale)), entry.expected);
  }
}

TEST(Language, OnlyKoAndEnNameALanguage) {
  EXPECT_EQ(languageFromCode(u"ko"), Language::Korean);
  EXPECT_EQ(languageFromCode(u"EN"), Language::English);
  EXPECT_EQ(languageFromCode(u"en_GB"), Language::English);
  for (const char16_t* other : {u"", u"fr", u"korean", u"e", u"1"}) {
    EXPECT_EQ(languageFromCode(other), std::nullopt) << QString::fromUtf16(other).toStdString();
  }
  EXPECT_EQ(languageFromCode(languageCode(Language::Korean)), Language::Korean);
  EXPECT_EQ(languageFromCode(languageCode(Language::English)), Language::English);
}

// The command line wins over TARVO_LANG, which wins over the choice saved from a menu,
// which wins over the system's locale; a value that names no language is passed over.
TEST(Language, TheChoiceGoesCommandLineEnvironmentSavedLocale) {
  qunsetenv("TARVO_LANG");
  const Language fromLocale = languageForLocale(QLocale::system().name());
  const Language other = fromLocale == Language::Korean ? Language::English : Language::Korean;
  EXPECT_EQ(savedLanguage(), std::nullopt);  // settings of this test run start empty
  EXPECT_EQ(chosenLanguage(), fromLocale);

  saveLanguage(other);
  EXPECT_EQ(savedLanguage(), other);
  EXPECT_EQ(chosenLanguage(), other);
  EXPECT_EQ(chosenLanguage(u"xx"), other);

  qputenv("TARVO_LANG", languageCode(fromLocale).toLatin1());
  EXPECT_EQ(chosenLanguage(), fromLocale);
  EXPECT_EQ(chosenLanguage(languageCode(other)), other);
  qputenv("TARVO_LANG", "klingon");
  EXPECT_EQ(chosenLanguage(), other);
  qunsetenv("TARVO_LANG");
}

TEST(Language, EnglishShowsTheTranslationAndKoreanTheSuitesOwnTexts) {
  ASSERT_TRUE(installLanguage(Language::English));
  EXPECT_EQ(installedLanguage(), Language::English);
  EXPECT_EQ(shownText("닫 기"), QStringLiteral("Close"));
  EXPECT_EQ(shownText("Torque Limmit[%]"), QStringLiteral("Torque Limit[%]"));
  EXPECT_EQ(shownString("서보 OFF 하고 다시 하십시오!!"), "Turn the servo OFF and try again.");
  // A text that needs no translation, and part of a longer text, come out as they are.
  EXPECT_EQ(shownText("Motor Speed[RPM]"), QStringLiteral("Motor Speed[RPM]"));
  constexpr std::string_view kLonger = "닫 기 버튼";
  EXPECT_EQ(shownText(kLonger.substr(0, 3 + 1 + 3)), QStringLiteral("Close"));

  ASSERT_TRUE(installLanguage(Language::Korean));
  EXPECT_EQ(installedLanguage(), Language::Korean);
  EXPECT_EQ(shownText("닫 기"), QStringLiteral("닫 기"));
  EXPECT_EQ(shownString("Torque Limmit[%]"), "Torque Limmit[%]");
}

}  // namespace
}  // namespace tarvo::ui
