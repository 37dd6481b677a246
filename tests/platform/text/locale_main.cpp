// Runs every text-layer test under a machine locale with a decimal comma, so a conversion that
// leaks the machine's locale shows up as a failure.
#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>
#include <cstring>

namespace {

bool g_commaLocale = false;

class CommaLocaleEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    g_commaLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  }
};

const auto* const kEnv = ::testing::AddGlobalTestEnvironment(new CommaLocaleEnvironment);

TEST(MachineLocale, HasDecimalComma) {
  if (!g_commaLocale) GTEST_SKIP() << "de_DE.UTF-8 is not generated on this machine";
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");
}

}  // namespace
