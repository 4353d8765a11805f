// One service at a time: what is installed is what current() gives, scopes and owners put back
// what was there before, a destroyed service is never handed out, and asking with none installed
// fails with the service's name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Installable.h"

namespace {

struct Oven : cc::Installable<Oven> {
  static constexpr const char* kServiceName = "oven";
  explicit Oven(int t = 0) : temperature(t) {}
  int temperature;
};

std::string missing() {
  try {
    Oven::current();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

TEST(Installable, WithNoneInstalledCurrentThrowsNamingTheService) {
  ASSERT_EQ(Oven::installed(), nullptr);
  EXPECT_EQ(missing(), "no oven is installed");
}

TEST(Installable, ScopesAndOwnersNestAndPutBackWhatWasThere) {
  Oven outer(180);
  {
    Oven::Scope useOuter(outer);
    EXPECT_EQ(&Oven::current(), &outer);
    {
      Oven::Owner inner(Oven(250));
      EXPECT_EQ(Oven::current().temperature, 250);
      EXPECT_EQ(&Oven::current(), &inner.get());
    }
    EXPECT_EQ(&Oven::current(), &outer);
  }
  EXPECT_EQ(Oven::installed(), nullptr);
}

TEST(Installable, ADestroyedServiceUninstallsItself) {
  auto* gone = new Oven(90);
  Oven::install(gone);
  delete gone;
  EXPECT_EQ(Oven::installed(), nullptr);
  EXPECT_EQ(missing(), "no oven is installed");
}

}  // namespace
