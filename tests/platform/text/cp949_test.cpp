/*
 * Checks the CP949 text conversions: ToCp949 and FromCp949 must round-trip the keys of the
 * measurement file, characters with no CP949 code encode as '?', broken byte sequences decode with
 * U+FFFD, and ASCII passes through unchanged.
 */
#include "platform/text/cp949.h"

#include <gtest/gtest.h>

using text::FromCp949;
using text::ToCp949;

TEST(Cp949, UhcSyllableRoundTrips) {
  const QByteArray bytes("\x8c\x63", 2);
  EXPECT_EQ(FromCp949(bytes), QStringLiteral("똠"));
  EXPECT_EQ(ToCp949(QStringLiteral("똠")), bytes);
}

TEST(Cp949, KeysOfTheMeasurementFileRoundTrip) {
  for (const QString& s : {QStringLiteral(";타원체: "), QStringLiteral(";투영: "), QStringLiteral(";원점: "),
                           QStringLiteral(";접속ID:"), QStringLiteral("지적위성측량부 ABC 123")}) {
    EXPECT_EQ(FromCp949(ToCp949(s)), s) << s.toStdString();
  }
  // The byte lengths the reader relies on.
  EXPECT_EQ(ToCp949(QStringLiteral(";타원체: ")).size(), 9);
  // The key above is ';', three Hangul syllables at two bytes each, ':' and a blank, so 1 + 6 + 2
  // = 9 bytes; this key has two syllables, so 1 + 4 + 2 = 7.
  EXPECT_EQ(ToCp949(QStringLiteral(";투영: ")).size(), 7);
}

TEST(Cp949, UnmappableCharacterEncodesAsQuestionMark) {
  EXPECT_EQ(ToCp949(QStringLiteral("a\u0E01b")), QByteArray("a?b"));  // Thai letter
  EXPECT_EQ(ToCp949(QString::fromUtf8("가\xF0\x9F\x98\x80")).right(1), QByteArray("?"));
}

TEST(Cp949, InvalidBytesDecodeToReplacementCharacter) {
  struct Case { QByteArray bytes; QString expected; };
  const Case cases[] = {
      {QByteArray("A\xb0", 2), QStringLiteral("A\uFFFD")},          // lead byte cut off at the end
      {QByteArray("\xb0\x20" "B", 3), QStringLiteral("\uFFFD B")},  // lead byte before a blank
  };
  for (const auto& c : cases) {
    const QString got = FromCp949(c.bytes);
    EXPECT_TRUE(got.contains(QChar(0xFFFD))) << c.bytes.toHex().toStdString();
    // Only the first character and the presence of U+FFFD are checked, not the whole decoded text.
    EXPECT_EQ(got.front(), c.expected.front());
  }
}

TEST(Cp949, EmptyAndAsciiPassThrough) {
  EXPECT_TRUE(FromCp949(QByteArray()).isEmpty());
  EXPECT_EQ(FromCp949(QByteArray("P12-1")), QStringLiteral("P12-1"));
  EXPECT_EQ(ToCp949(QStringLiteral("0.005")), QByteArray("0.005"));
}
