/*
 * Checks IsBlank and IsFilled against one table. Texts that sort before a single space (null,
 * empty, a leading tab or control character) are blank. A lone space is neither, and texts that
 * sort after it are filled.
 */
#include "data/blank_text.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(BlankText, ComparesWithASingleSpace) {
  struct Case {
    QString text;
    bool blank;
    bool filled;
  };
  const Case cases[] = {
      {QString(), true, false},
      {QStringLiteral(""), true, false},
      {QStringLiteral("\t0.005"), true, false},
      {QString(QChar(0x1F)), true, false},
      {QStringLiteral(" "), false, false},
      {QStringLiteral("  "), false, true},
      {QStringLiteral(" x"), false, true},
      {QStringLiteral("!"), false, true},
      {QStringLiteral("0.005"), false, true},
      {QStringLiteral("점"), false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(data::IsBlank(c.text), c.blank) << c.text.toStdString();
    EXPECT_EQ(data::IsFilled(c.text), c.filled) << c.text.toStdString();
  }
}

}  // namespace
