#include "engine/text/font_settings_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "engine/core/file_stamp.h"
#include "tests/support/headless_engine.h"
#include "tests/support/scoped_env.h"

namespace pelloran {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the text is in the file before the
// caller goes on.
void write(const fs::path& path, const char* text) { std::ofstream(path) << text; }

// A lookup's answer kept in a fresh folder: one face found (a file there), one not installed,
// with a configuration file and a font folder not made yet among what it came from.
struct KeptLookup {
  // Stays first: the members below build their paths from it, and it outlives them on destruction.
  testing::TempDir dir;
  FontSettingsCache cache{(dir.path() / "cache").string()};
  fs::path font = dir.path() / "Face-Regular.ttc";
  fs::path conf = dir.path() / "fonts.conf";
  // Only named, not created. That the folder is absent is part of what the answer rests on, so
  // making it later must drop the answer.
  fs::path laterFolder = dir.path() / "fonts";
  FontSettings settings;

  KeptLookup() {
    // Both files must exist before store() is called, since the tests treat their state at that
    // moment as the unchanged one.
    write(font, "a font");
    write(conf, "<fontconfig/>");
    FontFaceSetting found;
    found.name = "Face Sans";
    found.script = "Arab";
    found.rightToLeft = true;
    found.language = "ja";
    found.package = "fonts-face";
    found.regularPath = font.string();
    found.regularIndex = 2;
    FontFaceSetting missing;
    missing.name = "Face Symbols";
    missing.package = "fonts-face-extra";
    settings.faces = {found, missing};
    cache.store(settings, {conf.string(), laterFolder.string()});
  }
};

// Replaces the first `from` in the kept file by `to`, as a hand or another program might.
void editKept(KeptLookup& k, const std::string& from, const std::string& to) {
  const fs::path file = k.dir.path() / "cache" / "fonts.txt";
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  std::string edited = text.str();
  const std::size_t at = edited.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  edited.replace(at, from.size(), to);
  write(file, edited.c_str());
}

TEST(FontSettingsCacheTest, KeepsTheAnswerWhileNothingItCameFromChanges) {
  KeptLookup kept;
  const std::optional<FontSettings> loaded = kept.cache.load();
  ASSERT_TRUE(loaded);
  ASSERT_EQ(loaded->faces.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const FontFaceSetting& a = loaded->faces[i];
    const FontFaceSetting& b = kept.settings.faces[i];
    // Compares nine fields at once. The bold ones were left at their defaults, and those must
    // survive the trip as well.
    EXPECT_EQ(std::tie(a.name, a.script, a.rightToLeft, a.language, a.package, a.regularPath, a.regularIndex,
                       a.boldPath, a.boldIndex),
              std::tie(b.name, b.script, b.rightToLeft, b.language, b.package, b.regularPath, b.regularIndex,
                       b.boldPath, b.boldIndex));
  }
  // Without a folder nothing is kept.
  const FontSettingsCache nowhere("");
  // The list of sources is empty, so a changed source cannot be why the load below finds nothing.
  nowhere.store(kept.settings, {});
  EXPECT_FALSE(nowhere.load());
}

TEST(FontSettingsCacheTest, AnyChangeToWhatTheAnswerCameFromDropsIt) {
  struct Case {
    const char* what;
    std::function<void(KeptLookup&)> change;
  };
  const Case cases[] = {
      {"a configuration file edited",
       [](KeptLookup& k) { fs::last_write_time(k.conf, fs::last_write_time(k.conf) + std::chrono::seconds(5)); }},
      {"a font folder made", [](KeptLookup& k) { fs::create_directory(k.laterFolder); }},
      {"a font file named removed", [](KeptLookup& k) { fs::remove(k.font); }},
      {"the kept file garbled", [](KeptLookup& k) { write(k.dir.path() / "cache" / "fonts.txt", "pelloran-fonts 1\nface\n"); }},
      {"the kept file emptied", [](KeptLookup& k) { write(k.dir.path() / "cache" / "fonts.txt", ""); }},
      // A face the font does not have, or no face number at all, would be opened at every start.
      {"a negative face index", [](KeptLookup& k) { editKept(k, "\t2\t", "\t-5\t"); }},
      {"a face index past any collection", [](KeptLookup& k) { editKept(k, "\t2\t", "\t4096\t"); }},
      {"a face index with a sign", [](KeptLookup& k) { editKept(k, "\t2\t", "\t+2\t"); }},
      {"a FIFO in place of the font, its stamp kept",
       [](KeptLookup& k) {
         const std::string stamp = fileStamp(k.font.string());
         fs::remove(k.font);
         ASSERT_EQ(::mkfifo(k.font.c_str(), 0644), 0);
         editKept(k, stamp, fileStamp(k.font.string()));
       }},
  };
  for (const Case& c : cases) {
    KeptLookup kept;
    ASSERT_TRUE(kept.cache.load()) << c.what;
    c.change(kept);
    EXPECT_FALSE(kept.cache.load()) << c.what;
  }
  // What fontconfig reads from the environment counts too, as long as it differs.
  KeptLookup kept;
  {
    const testing::ScopedEnv language("LANG", "xx_TEST.UTF-8");
    EXPECT_FALSE(kept.cache.load());
  }
  EXPECT_TRUE(kept.cache.load());
}

}  // namespace
}  // namespace pelloran
