#include "platform/clipboard.h"

#include <emscripten.h>

namespace pelloran {

// A browser's share sheet where it has one (phones), else its clipboard; both answer later, so
// a refusal is only logged by the page. False when the browser offers neither.
bool copyToClipboard(const std::string& text, std::string& error) {
  const int started = MAIN_THREAD_EM_ASM_INT(
      {
        const text = UTF8ToString($0);
        const report = (e) => console.log("share: not shared: " + e);
        if (navigator.share) {
          navigator.share({text : text}).catch(report);
          return 1;
        }
        if (navigator.clipboard && navigator.clipboard.writeText) {
          navigator.clipboard.writeText(text).catch(report);
          return 1;
        }
        return 0;
      },
      text.c_str());
  if (!started) error = "this browser has neither a share sheet nor a clipboard the page may write";
  return started != 0;
}

// A page may read the clipboard only when the browser asks the player, and the answer comes
// later; a code is pasted where the page asks for it instead.
std::optional<std::string> textOnClipboard(std::string& error) {
  error = "a page cannot read the browser's clipboard without asking";
  return std::nullopt;
}

}  // namespace pelloran
