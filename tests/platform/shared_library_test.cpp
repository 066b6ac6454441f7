/*
 * Checks loading a library by name at run time and looking up its functions, with the C maths
 * library as the one that is present.
 */
#include <gtest/gtest.h>

#include "platform/shared_library.h"

namespace pelloran {
namespace {

TEST(SharedLibrary, GivesTheFunctionsOfAnInstalledLibrary) {
  SharedLibrary maths("libm.so.6");
  ASSERT_TRUE(maths.open()) << maths.error();
  // The caller supplies the signature, and it must match the real function because a lookup by
  // name can't check it.
  auto* squareRoot = maths.function<double(double)>("sqrt");
  ASSERT_NE(squareRoot, nullptr) << maths.error();
  EXPECT_DOUBLE_EQ(squareRoot(6.25), 2.5);
  EXPECT_TRUE(maths.error().empty());
}

TEST(SharedLibrary, AMissingLibraryOrFunctionIsNullWithAReason) {
  SharedLibrary missing("libno-such-library-here.so.1");
  EXPECT_FALSE(missing.open());
  EXPECT_NE(missing.error().find("libno-such-library-here.so.1"), std::string::npos) << missing.error();
  EXPECT_EQ(missing.function<void()>("anything"), nullptr);

  SharedLibrary maths("libm.so.6");
  // No open() call comes first, yet the reason names the function.
  EXPECT_EQ(maths.function<void()>("no_such_function_in_libm"), nullptr);
  EXPECT_NE(maths.error().find("no_such_function_in_libm"), std::string::npos) << maths.error();
}

}  // namespace
}  // namespace pelloran
