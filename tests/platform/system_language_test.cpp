/*
 * Checks how the player's language is found: first the mapping from a single code to a language,
 * then the choice of code from an override and the environment variables. Detection reads
 * variables through a lookup function, so the tests never touch the real environment. A code that
 * isn't recognised gives Unknown.
 */
#include "platform/system_language.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace pelloran {
namespace {

struct CodeCase {
  const char* code;
  SystemLanguage expected;
};

// Case, region, encoding and @ modifier don't matter here, and both _ and - separate the parts.
// The older code iw still means Hebrew.
TEST(SystemLanguageFromCode, MapsLocaleAndLanguageCodes) {
  const CodeCase cases[] = {
      {"fr", SystemLanguage::French},
      {"fr_FR.UTF-8", SystemLanguage::French},
      {"FR_fr", SystemLanguage::French},
      {"pt-BR", SystemLanguage::Portuguese},
      {"pt_PT", SystemLanguage::Portuguese},
      {"ja", SystemLanguage::Japanese},
      {"de_DE@euro", SystemLanguage::German},
      {"en_US.UTF-8", SystemLanguage::English},
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"nb_NO.UTF-8", SystemLanguage::Norwegian},
      {"sr_RS@latin", SystemLanguage::SerboCroatian},
      {"iw_IL", SystemLanguage::Hebrew},
      {"hi_IN", SystemLanguage::Hindi},
      {"tr_TR.UTF-8", SystemLanguage::Turkish},
      {"ar_EG.UTF-8", SystemLanguage::Arabic},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(systemLanguageFromCode(c.code), c.expected) << c.code;
  }
}

// For Chinese the region is ignored, so zh_TW gives the general value, but a script part, Hans or
// Hant, selects simplified or traditional.
TEST(SystemLanguageFromCode, EveryDesktopChineseLocaleIsTheGeneralValue) {
  const CodeCase cases[] = {
      {"zh", SystemLanguage::Chinese},
      {"zh_CN.UTF-8", SystemLanguage::Chinese},
      {"zh_TW", SystemLanguage::Chinese},
      {"zh_HK.UTF-8", SystemLanguage::Chinese},
      {"zh-Hans", SystemLanguage::ChineseSimplified},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"zh-Hant-TW", SystemLanguage::ChineseTraditional},
      {"ZH-HANS", SystemLanguage::ChineseSimplified},
  };
  for (const CodeCase& c : cases) {
    EXPECT_EQ(systemLanguageFromCode(c.code), c.expected) << c.code;
  }
}

TEST(SystemLanguageFromCode, UnrecognisedCodesAreUnknown) {
  // The language part must match as a whole: "french" and "zhx" are not cut down to two letters,
  // and "_FR" has no language part at all.
  for (const char* code : {"", "C", "POSIX", "C.UTF-8", "xx_XX", "french", "f", "_FR", "zhx"}) {
    EXPECT_EQ(systemLanguageFromCode(code), SystemLanguage::Unknown) << '"' << code << '"';
  }
}

// An environment made of exactly the variables a case sets.
EnvironmentLookup environment(const std::map<std::string, std::string>& variables) {
  // The map is captured by value because callers pass temporaries. The returned pointer belongs to
  // the lambda's copy and lasts as long as that does. An absent variable gives null and an empty
  // one gives "", so cases can tell them apart.
  return [variables](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

struct EnvironmentCase {
  const char* description;
  std::map<std::string, std::string> variables;
  SystemLanguage expected;
};

// The locale is the first non-empty one of LC_ALL, LC_MESSAGES and LANG. LANGUAGE then takes
// priority, but only if that locale is set and is neither C nor POSIX. With LC_ALL=POSIX,
// LANG=de_DE and LANGUAGE=fr the locale is POSIX, so neither German nor French is chosen.
TEST(DetectSystemLanguage, FollowsTheDesktopLocalePrecedence) {
  const EnvironmentCase cases[] = {
      {"nothing set", {}, SystemLanguage::Unknown},
      {"LANG only", {{"LANG", "de_DE.UTF-8"}}, SystemLanguage::German},
      {"LC_MESSAGES over LANG",
       {{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "it_IT.UTF-8"}},
       SystemLanguage::Italian},
      {"LC_ALL over LC_MESSAGES and LANG",
       {{"LANG", "de_DE"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "fr_FR.UTF-8"}},
       SystemLanguage::French},
      {"an empty LC_ALL counts as unset",
       {{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP.UTF-8"}},
       SystemLanguage::Japanese},
      {"LANGUAGE's first entry over the locale",
       {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "pl:en"}},
       SystemLanguage::Polish},
      {"LANGUAGE's empty entries are skipped",
       {{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "::ru_RU:en"}},
       SystemLanguage::Russian},
      {"an empty LANGUAGE falls back to the locale",
       {{"LANG", "es_ES.UTF-8"}, {"LANGUAGE", ""}},
       SystemLanguage::Spanish},
      {"LANGUAGE ignored under the C locale",
       {{"LANG", "C"}, {"LANGUAGE", "fr"}},
       SystemLanguage::Unknown},
      {"LANGUAGE ignored under C.UTF-8",
       {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "fr"}},
       SystemLanguage::Unknown},
      {"LANGUAGE ignored under POSIX",
       {{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}, {"LANGUAGE", "fr"}},
       SystemLanguage::Unknown},
      {"LANGUAGE ignored when no locale is set", {{"LANGUAGE", "fr"}}, SystemLanguage::Unknown},
  };
  for (const EnvironmentCase& c : cases) {
    EXPECT_EQ(detectSystemLanguage("", environment(c.variables)), c.expected) << c.description;
  }
}

TEST(DetectSystemLanguage, OverrideWinsOverTheEnvironment) {
  const EnvironmentLookup lookup =
      environment({{"LC_ALL", "fr_FR.UTF-8"}, {"LANGUAGE", "de"}, {"LANG", "it_IT"}});
  EXPECT_EQ(detectSystemLanguage("tr", lookup), SystemLanguage::Turkish);
  EXPECT_EQ(detectSystemLanguage("zh-Hant", lookup), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(detectSystemLanguage("ko", lookup), SystemLanguage::Korean);
  // An empty override means none. LC_ALL then supplies a real locale, French, which lets
  // LANGUAGE=de decide.
  EXPECT_EQ(detectSystemLanguage("", lookup), SystemLanguage::German);
}

}  // namespace
}  // namespace pelloran
