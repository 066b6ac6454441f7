#pragma once

#include <functional>
#include <string_view>

namespace pelloran {

/// The system languages a device OS can report. The game picks its texts from this value.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Hindi,
  Unknown,
};

/// Maps a locale or language code ("fr", "fr_FR.UTF-8", "pt-BR") to a system language.
/// Any "zh" locale is the general Chinese value; only the explicit script codes "zh-Hans" and
/// "zh-Hant" give the separate Simplified / Traditional values. "C", "POSIX", "" and anything
/// unrecognised give Unknown.
SystemLanguage systemLanguageFromCode(std::string_view code);

/// Reads one environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

/// The system language: the override code when it is not empty, else the desktop's message
/// locale (LC_ALL, LC_MESSAGES, LANG, with the first entry of LANGUAGE taking precedence unless
/// the locale is C / POSIX).
SystemLanguage detectSystemLanguage(std::string_view overrideCode, const EnvironmentLookup& lookup);

/// The same, reading the process environment.
SystemLanguage detectSystemLanguage(std::string_view overrideCode);

}  // namespace pelloran
