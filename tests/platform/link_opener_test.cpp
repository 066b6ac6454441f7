/*
 * Checks which addresses the link opener passes on to the system. A test function takes the place
 * of the browser and records what it receives, so a refusal shows as an empty list. Phone store
 * links are replaced by the web page given at construction.
 */
#include "platform/link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelloran {
namespace {

struct Opened {
  std::vector<std::string> addresses;
  LinkOpener opener() {
    // The function writes into this object, which must therefore outlive the opener it returns.
    return LinkOpener("https://store.test/app", [this](const std::string& a, std::string&) {
      addresses.push_back(a);
      return true;
    });
  }
};

TEST(LinkOpener, OpensOnlyWebAddressesAndSendsPhoneStoreLinksToTheWebPage) {
  struct Case {
    const char* address;
    const char* opened;  // nullptr: refused
  };
  // The scheme is matched without regard to case and the address is passed on unchanged. A bare
  // scheme, a line break inside, or text before the scheme is refused.
  const Case cases[] = {
      {"https://example.test/privacy", "https://example.test/privacy"},
      {"HTTP://example.test", "HTTP://example.test"},
      {"market://details?id=org.pelloran.game", "https://store.test/app"},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"https://", nullptr},
      {"", nullptr},
      {"https://a.test/\nrm -rf", nullptr},
      {"; xdg-open https://a.test", nullptr},
  };
  for (const Case& c : cases) {
    Opened opened;
    std::string error;
    const bool ok = opened.opener().open(c.address, error);
    EXPECT_EQ(ok, c.opened != nullptr) << c.address;
    if (c.opened) {
      ASSERT_EQ(opened.addresses.size(), 1u) << c.address;
      EXPECT_EQ(opened.addresses[0], c.opened);
    } else {
      EXPECT_TRUE(opened.addresses.empty()) << c.address;
      EXPECT_FALSE(error.empty()) << c.address;
    }
  }
}

// The replacement page must pass the web address check too; ftp does not, so nothing is opened.
TEST(LinkOpener, APhoneStoreLinkWithABadWebPageSettingIsRefused) {
  std::vector<std::string> opened;
  const LinkOpener opener("ftp://store.test", [&opened](const std::string& a, std::string&) {
    opened.push_back(a);
    return true;
  });
  std::string error;
  EXPECT_FALSE(opener.open("market://details?id=x", error));
  EXPECT_TRUE(opened.empty());
}

TEST(LinkOpener, ASystemFailureIsReported) {
  const LinkOpener opener("https://store.test", [](const std::string&, std::string& error) {
    error = "no browser";
    return false;
  });
  std::string error;
  EXPECT_FALSE(opener.open("https://a.test", error));
  EXPECT_EQ(error, "no browser");
}

}  // namespace
}  // namespace pelloran
