#include "data/grid_number.h"

#include "platform/text/number_format.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <optional>

TEST(ReadGridNumber, RoundsTheDecimalDigitsHalfAwayFromZero) {
  struct Case {
    const char16_t* text;
    int decimals;
    std::optional<std::int64_t> units;
  };
  const Case cases[] = {
      {u"0.030", 3, 30},
      {u"45.678", 3, 45678},
      {u"0.0296", 3, 30},
      {u"0.0295", 3, 30},
      {u"0.02949999", 3, 29},
      {u"-0.0295", 3, -30},
      {u"-0.0004", 3, 0},
      {u"0.0005", 3, 1},
      {u"2.9996", 3, 3000},
      {u"3.05", 1, 31},
      {u"3.04999", 1, 30},
      {u"  12 ", 3, 12000},
      {u"+.5", 0, 1},
      {u"7.", 3, 7000},
      {u"000123.4500", 3, 123450},
      {u"1e3", 3, 1000000},
      {u"1.5E-3", 3, 2},
      {u"25e-4", 3, 3},
      {u"1e-400", 3, 0},
      {u"0", 3, 0},
      {u"99999999999999.999", 3, 99999999999999999},
      {u"100000000000000", 3, std::nullopt},
      {u"1e300", 3, std::nullopt},
  };
  for (const Case& c : cases) {
    const QStringView text(c.text);
    SCOPED_TRACE(text.toString().toStdString());
    const data::GridNumber n = data::ReadGridNumber(text, c.decimals);
    EXPECT_EQ(n.units, c.units);
    EXPECT_DOUBLE_EQ(n.value, text::StrToFloat(text));
  }
}

TEST(ReadGridNumber, RefusesWhatTheConversionRefuses) {
  for (const char16_t* t : {u"", u" ", u"abc", u"1,5", u"0.0.1", u"inf", u"1e400", u"12a"}) {
    EXPECT_THROW(data::ReadGridNumber(QStringView(t), 3), text::ConvertError)
        << QStringView(t).toString().toStdString();
  }
}
