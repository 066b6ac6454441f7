/*
 * Pins the wording of the game's translated texts by calling the catalogue functions with a
 * language and comparing the returned string exactly. Some texts are checked through full tables
 * of languages, others by samples. Further tests tie texts to the game's rules: the last level of
 * a world gets its own message, the desert promotion names the real number of desert levels, and
 * the locked-world descriptions name their star thresholds. The functions are called directly,
 * without an engine or a scene, so the tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/core/levels.h"
#include "game/text/ad_overlay_texts.h"
#include "game/text/menu_texts.h"
#include "game/text/prompt_texts.h"
#include "game/text/result_texts.h"

namespace pelloran {
namespace {

// One row of a language table. The view points at a string literal, which lives as long as the
// program, so nothing has to own the text.
struct TextCase {
  CatalogueLanguage language;
  std::string_view expected;
};

TEST(ResultTexts, LevelClearedInEveryLanguage) {
  const TextCase cases[] = {
      {CatalogueLanguage::English, "Level Cleared"},
      {CatalogueLanguage::French, "Niveau effacé"},
      {CatalogueLanguage::Arabic, "نجاح المستوى"},
      {CatalogueLanguage::Dutch, "Niveau gewist"},
      {CatalogueLanguage::German, "Level abgeschlossen"},
      {CatalogueLanguage::Italian, "Livello finito"},
      {CatalogueLanguage::Japanese, "レベルクリア"},
      {CatalogueLanguage::Polish, "Poziom wyczyszczone"},
      {CatalogueLanguage::Portuguese, "Nível concluído"},
      {CatalogueLanguage::Russian, "Уровень очищен"},
      {CatalogueLanguage::Spanish, "Nivel completado"},
      {CatalogueLanguage::Turkish, "Seviye tamamlandı"},
      {CatalogueLanguage::Chinese, "等级完成"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(levelClearedText(c.language), c.expected) << static_cast<int>(c.language);
    // Level 35 comes just before the last snow level, so it must still get the ordinary text and
    // not the world's message.
    EXPECT_EQ(levelClearedTextForLevel(c.language, 35), c.expected) << static_cast<int>(c.language);
  }
}

// The launch ad's first promotion names how many levels the desert opens.
TEST(AdOverlayTexts, TheDesertPromotionCountsTheDesertsLevels) {
  // Counted from the level list instead of written down, so adding desert levels makes this test
  // fail until the translations name the new number.
  const std::string desertLevels = std::to_string(levelsOfWorld(World::Desert).size());
  // The index is cast straight to the enum, which works only while the languages are numbered from
  // 0 without gaps.
  for (std::size_t i = 0; i < kCatalogueLanguageCount; ++i) {
    const std::string_view body = promotionBodyText(static_cast<CatalogueLanguage>(i), 0);
    // Looks for the number as plain digits, so a translation that spells it out in words would
    // fail. The message prints the index and the text to show which one.
    EXPECT_NE(body.find(desertLevels), std::string_view::npos) << i << ": " << body;
  }
}

// Line breaks and the spaces beside them are part of the comparison: Italian has the space before
// the break, English after it, and Arabic, Spanish and Chinese have no break.
TEST(PromptTexts, SkipLevelInEveryLanguage) {
  const TextCase cases[] = {
      {CatalogueLanguage::English, "Watch video to\n skip level"},
      {CatalogueLanguage::French, "Regarder la vidéo pour\nSauter niveau"},
      {CatalogueLanguage::Arabic, "شاهد الفيديو لتخطي المستوى"},
      {CatalogueLanguage::Dutch, "Bekijk video naar\nsla level over"},
      {CatalogueLanguage::German, "Sehen Sie sich das Video an\num die Ebene zu überspringen"},
      {CatalogueLanguage::Italian, "Guarda il video \nper saltare il livello"},
      {CatalogueLanguage::Japanese, "レベルをスキップするために\nビデオを見る"},
      {CatalogueLanguage::Polish, "Obejrzyj wideo, \naby pominąć poziom"},
      {CatalogueLanguage::Portuguese, "Assista ao vídeo \npara pular o nível"},
      {CatalogueLanguage::Russian, "Смотреть видео,\nчтобы пропустить уровень"},
      {CatalogueLanguage::Spanish, "Ver video para saltar de nivel"},
      {CatalogueLanguage::Turkish, "Seviyeyi atlamak için\nvideoyu izleyin"},
      {CatalogueLanguage::Chinese, "观看视频以跳过级别"},
  };
  for (const TextCase& c : cases) {
    // The language is printed as its enum number, which tells the failing row apart when two
    // languages fail in one run.
    EXPECT_EQ(skipLevelText(c.language), c.expected) << static_cast<int>(c.language);
  }
}

// As with the skip text, spacing is compared exactly. Arabic and Chinese stay on one line here,
// while Spanish, which has no break in the skip text, has one.
TEST(PromptTexts, WatchToContinueInEveryLanguage) {
  const TextCase cases[] = {
      {CatalogueLanguage::English, "Watch video to\n continue Playing.."},
      {CatalogueLanguage::French, "Regarder vidéo\n pour continuer à jouer .."},
      {CatalogueLanguage::Arabic, " شاهد  الفيديولمواصلة اللعب"},
      {CatalogueLanguage::Dutch, "Bekijk video\n om door te gaan met spelen .."},
      {CatalogueLanguage::German, "Schau Video\n weiter spielen .."},
      {CatalogueLanguage::Italian, "Guarda un video\n per continuare a giocare .."},
      {CatalogueLanguage::Japanese, "ビデオを見る\n 遊び続けるために.."},
      {CatalogueLanguage::Polish, "Obejrzyj wideo\n aby kontynuować grę.."},
      {CatalogueLanguage::Portuguese, "Assista vídeo\n para continuar jogando.."},
      {CatalogueLanguage::Russian, "Смотреть видео на\n продолжить играть .."},
      {CatalogueLanguage::Spanish, "Ver video para\n sigue jugando .."},
      {CatalogueLanguage::Turkish, "İçin Video İzle\n oynamaya devam et.."},
      {CatalogueLanguage::Chinese, "观看视频 继续玩.."},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(watchToContinueText(c.language), c.expected) << static_cast<int>(c.language);
  }
}

// The worlds end at levels 150 (Forest), 224 (Desert) and 36 (Snow). The numbers do not rise in
// that order, so the last level of a world cannot be told by comparing sizes.
TEST(ResultTexts, WorldsLastLevelsShowTheWorldCompletedText) {
  EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::English, 150),
            "Congratulations! \n You have cleared \n all Forest world Levels.");
  EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::English, 224),
            "Congratulations! \n You have cleared all \n Desert world Levels.");
  EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::English, 36),
            "Congratulations!\n You have cleared\n all Snow world Levels.");
  // The line breaks sit at different places in each translation, so these samples also guard the
  // layout of the message.
  EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::Italian, 150),
            "Complimenti!\n Hai finito tutti i \n livelli del mondo della foresta.");
  EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::Turkish, 224),
            "Tebrik ederiz! \nBütün çöl \n seviyeleri bitti.");
  EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::Chinese, 36),
            "恭喜！\n所有级别的\n雪都已完成。");
  EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::Japanese, 36),
            "おめでとう！すべて \n のレベルのスノーワールド \n がクリアされました。");
}

// Compares the two ways to reach a world's message, so the per-level function cannot drift from
// the per-world ones. Two languages are enough, since the wording itself is pinned elsewhere.
TEST(ResultTexts, WorldCompletedTextsAreTheSameFunctionsTheLevelsUse) {
  for (CatalogueLanguage language : {CatalogueLanguage::English, CatalogueLanguage::Russian}) {
    EXPECT_EQ(levelClearedTextForLevel(language, 150), forestWorldCompletedText(language));
    EXPECT_EQ(levelClearedTextForLevel(language, 224), desertWorldCompletedText(language));
    EXPECT_EQ(levelClearedTextForLevel(language, 36), snowWorldCompletedText(language));
  }
  // The neighbours on both sides of 36, 150 and 224, plus 0 and 1, catch a boundary that is off by
  // one. Level 0 is accepted too and gets the ordinary text.
  for (int level : {0, 1, 35, 37, 149, 151, 223, 225}) {
    EXPECT_EQ(levelClearedTextForLevel(CatalogueLanguage::German, level), "Level abgeschlossen")
        << level;
  }
}

// Trimming the catalogue's strings would break these: the Arabic text starts with a space and the
// English title ends with one.
TEST(ResultTexts, SpacesAroundTheTextsAreKept) {
  EXPECT_EQ(snowWorldCompletedText(CatalogueLanguage::Arabic),
            " تهانينا! \n جميع المستويات تطهيرها \n في سنو وورلد.");
  EXPECT_EQ(howToPlayText(CatalogueLanguage::English), "How to Play ");
  // Checks just the leading space. A space is one byte in UTF-8, so cutting after the first byte
  // does not split an Arabic letter.
  EXPECT_EQ(watchToContinueText(CatalogueLanguage::Arabic).substr(0, 1), " ");
}

TEST(ResultTexts, FailedAndRewardTexts) {
  EXPECT_EQ(levelFailedText(CatalogueLanguage::English), "Level Failed");
  EXPECT_EQ(levelFailedText(CatalogueLanguage::Japanese), "レベルに失敗しました");
  EXPECT_EQ(rewardText(CatalogueLanguage::English), "Need Extra Ball ?");
  EXPECT_EQ(rewardText(CatalogueLanguage::French), "Besoin d'une boule supplémentaire?");
  // The space before the full-width question mark is part of the text, as is the plain one before
  // the question mark in English.
  EXPECT_EQ(rewardText(CatalogueLanguage::Chinese), "需要额外的球吗 ？");
}

TEST(PromptTexts, HowToPlayTitles) {
  EXPECT_EQ(howToPlayText(CatalogueLanguage::Turkish), "Seviye Temizlendi");
  EXPECT_EQ(howToPlayText(CatalogueLanguage::Polish), "Jak grać");
  EXPECT_EQ(howToPlayText(CatalogueLanguage::Arabic), "كيف ألعب");
}

TEST(MenuTexts, ChineseWorldButtonsMatchJapanese) {
  // Both languages use the same characters for these four texts, so one loop covers them. The
  // desert's name is checked outside it, for Chinese only.
  for (CatalogueLanguage language : {CatalogueLanguage::Chinese, CatalogueLanguage::Japanese}) {
    EXPECT_EQ(natureWorldTopText(language), "森林");
    EXPECT_EQ(snowyWorldTopText(language), "雪");
    EXPECT_EQ(worldText(language), "世界");
    EXPECT_EQ(exitText(language), "出口");
  }
  EXPECT_EQ(desertWorldTopText(CatalogueLanguage::Chinese), "沙漠");
}

TEST(MenuTexts, RepresentativeTexts) {
  EXPECT_EQ(desertWorldTopText(CatalogueLanguage::French), "désert");
  EXPECT_EQ(exitText(CatalogueLanguage::Arabic), "ىخرج");
  EXPECT_EQ(okayText(CatalogueLanguage::Polish), "w porządku");
  // Capitalised here, while the rating dialog's button reads "später"; the two are separate texts,
  // and changing one does not change the other.
  EXPECT_EQ(laterText(CatalogueLanguage::German), "Später");
  EXPECT_EQ(areYouSureText(CatalogueLanguage::Japanese), "本気ですか .. ？");
  EXPECT_EQ(rateUsText(CatalogueLanguage::Turkish), "Bizi değerlendirin");
  EXPECT_EQ(worldLockedText(CatalogueLanguage::Russian), "Мир закрыт");
  EXPECT_EQ(rateUsDescriptionText(CatalogueLanguage::English),
            "We hope you're enjoying our game.Will you please take a moment to rate it ..? "
            "C'mon help a developer out ... Thanks");
}

// The thresholds are 80 stars for the Desert world and 40 for the Snow world. Changing a threshold
// means changing its digits in each translation as well.
TEST(MenuTexts, LockedWorldDescriptionsNameTheirThresholdInEveryLanguage) {
  for (int value = 0; value < static_cast<int>(kCatalogueLanguageCount); ++value) {
    const auto language = static_cast<CatalogueLanguage>(value);
    EXPECT_NE(worldLockedDescriptionText(language).find("80"), std::string_view::npos) << value;
    EXPECT_NE(snowLockedDescriptionText(language).find("40"), std::string_view::npos) << value;
    // Guards against one description being pasted over the other in a language.
    EXPECT_NE(worldLockedDescriptionText(language), snowLockedDescriptionText(language)) << value;
  }
  EXPECT_EQ(worldLockedDescriptionText(CatalogueLanguage::English),
            "Get at least 80 stars in the Forest world to unlock the Desert world.");
}

}  // namespace
}  // namespace pelloran
