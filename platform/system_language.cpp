#include "platform/system_language.h"

#include <array>
#include <cstdlib>
#include <string>

namespace pelloran {
namespace {

struct LanguageCode {
  std::string_view code;
  SystemLanguage language;
};

// ISO 639-1 codes, plus the older and variant codes desktop locales still use
// (iw, in; nb, nn; sh, sr, hr, bs).
constexpr std::array kLanguageCodes{
    LanguageCode{"af", SystemLanguage::Afrikaans},
    LanguageCode{"ar", SystemLanguage::Arabic},
    LanguageCode{"eu", SystemLanguage::Basque},
    LanguageCode{"be", SystemLanguage::Belarusian},
    LanguageCode{"bg", SystemLanguage::Bulgarian},
    LanguageCode{"ca", SystemLanguage::Catalan},
    LanguageCode{"cs", SystemLanguage::Czech},
    LanguageCode{"da", SystemLanguage::Danish},
    LanguageCode{"nl", SystemLanguage::Dutch},
    LanguageCode{"en", SystemLanguage::English},
    LanguageCode{"et", SystemLanguage::Estonian},
    LanguageCode{"fo", SystemLanguage::Faroese},
    LanguageCode{"fi", SystemLanguage::Finnish},
    LanguageCode{"fr", SystemLanguage::French},
    LanguageCode{"de", SystemLanguage::German},
    LanguageCode{"el", SystemLanguage::Greek},
    LanguageCode{"he", SystemLanguage::Hebrew},
    LanguageCode{"iw", SystemLanguage::Hebrew},
    LanguageCode{"hu", SystemLanguage::Hungarian},
    LanguageCode{"is", SystemLanguage::Icelandic},
    LanguageCode{"id", SystemLanguage::Indonesian},
    LanguageCode{"in", SystemLanguage::Indonesian},
    LanguageCode{"it", SystemLanguage::Italian},
    LanguageCode{"ja", SystemLanguage::Japanese},
    LanguageCode{"ko", SystemLanguage::Korean},
    LanguageCode{"lv", SystemLanguage::Latvian},
    LanguageCode{"lt", SystemLanguage::Lithuanian},
    LanguageCode{"no", SystemLanguage::Norwegian},
    LanguageCode{"nb", SystemLanguage::Norwegian},
    LanguageCode{"nn", SystemLanguage::Norwegian},
    LanguageCode{"pl", SystemLanguage::Polish},
    LanguageCode{"pt", SystemLanguage::Portuguese},
    LanguageCode{"ro", SystemLanguage::Romanian},
    LanguageCode{"ru", SystemLanguage::Russian},
    LanguageCode{"sh", SystemLanguage::SerboCroatian},
    LanguageCode{"sr", SystemLanguage::SerboCroatian},
    LanguageCode{"hr", SystemLanguage::SerboCroatian},
    LanguageCode{"bs", SystemLanguage::SerboCroatian},
    LanguageCode{"sk", SystemLanguage::Slovak},
    LanguageCode{"sl", SystemLanguage::Slovenian},
    LanguageCode{"es", SystemLanguage::Spanish},
    LanguageCode{"sv", SystemLanguage::Swedish},
    LanguageCode{"th", SystemLanguage::Thai},
    LanguageCode{"tr", SystemLanguage::Turkish},
    LanguageCode{"uk", SystemLanguage::Ukrainian},
    LanguageCode{"vi", SystemLanguage::Vietnamese},
    LanguageCode{"hi", SystemLanguage::Hindi},
};

// Separators of a locale name ("pt_BR.UTF-8@euro") or a language tag ("zh-Hant-TW").
constexpr std::string_view kSeparators = "_-.@";

std::string lowercase(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return result;
}

// The subtag that starts the code, lowercased: "pt" of "pt_BR.UTF-8".
std::string leadingSubtag(std::string_view code) {
  return lowercase(code.substr(0, code.find_first_of(kSeparators)));
}

// A desktop locale names a region ("zh_TW"), not a script, and the game treats every
// Chinese desktop alike; only a script subtag reaches the separate values.
SystemLanguage chineseVariant(std::string_view code) {
  const std::size_t separator = code.find_first_of(kSeparators);
  if (separator == std::string_view::npos || (code[separator] != '-' && code[separator] != '_')) {
    return SystemLanguage::Chinese;
  }
  const std::string script = leadingSubtag(code.substr(separator + 1));
  if (script == "hans") {
    return SystemLanguage::ChineseSimplified;
  }
  if (script == "hant") {
    return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

std::string_view environmentValue(const EnvironmentLookup& lookup, const char* name) {
  const char* value = lookup(name);
  return value != nullptr ? std::string_view(value) : std::string_view();
}

// The locale that decides message texts, in POSIX precedence; empty when none is set.
std::string_view messageLocale(const EnvironmentLookup& lookup) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::string_view value = environmentValue(lookup, name);
    if (!value.empty()) {
      return value;
    }
  }
  return {};
}

// gettext ignores LANGUAGE under the C locale, and so do we: a C locale means "untranslated".
bool isCLocale(std::string_view locale) {
  return locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C.") ||
         locale.starts_with("POSIX.");
}

// The first non-empty entry of a LANGUAGE list such as "pl:en".
std::string_view firstLanguageEntry(std::string_view list) {
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view entry = list.substr(0, colon);
    if (!entry.empty()) {
      return entry;
    }
    if (colon == std::string_view::npos) {
      break;
    }
    list.remove_prefix(colon + 1);
  }
  return {};
}

}  // namespace

SystemLanguage systemLanguageFromCode(std::string_view code) {
  const std::string language = leadingSubtag(code);
  if (language == "zh") {
    return chineseVariant(code);
  }
  for (const LanguageCode& entry : kLanguageCodes) {
    if (entry.code == language) {
      return entry.language;
    }
  }
  return SystemLanguage::Unknown;
}

SystemLanguage detectSystemLanguage(std::string_view overrideCode,
                                    const EnvironmentLookup& lookup) {
  if (!overrideCode.empty()) {
    return systemLanguageFromCode(overrideCode);
  }
  const std::string_view locale = messageLocale(lookup);
  if (!isCLocale(locale)) {
    const std::string_view preferred = firstLanguageEntry(environmentValue(lookup, "LANGUAGE"));
    if (!preferred.empty()) {
      return systemLanguageFromCode(preferred);
    }
  }
  return systemLanguageFromCode(locale);
}

SystemLanguage detectSystemLanguage(std::string_view overrideCode) {
  return detectSystemLanguage(overrideCode, [](const char* name) { return std::getenv(name); });
}

}  // namespace pelloran
