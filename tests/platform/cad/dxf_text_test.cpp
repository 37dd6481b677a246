/*
 * Tests EncodeDxfText, which turns a QString into code page 949 bytes within a byte limit. It also
 * tests DxfTextDecoder, which turns bytes back into text after SetVersion and SetCodePage choose
 * the encoding. Characters the code page lacks are written as \U+XXXX escapes, and control
 * characters become spaces. The round-trip test ties the two together, because whatever is written
 * must read back as a prefix of the input.
 */
#include "platform/cad/dxf_text.h"

#include <gtest/gtest.h>

namespace cad {
namespace {

struct EncodeCase {
  const char* name;
  QString text;
  int maxBytes;
  QByteArray expected;
};

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, WritesCodePage949WithEscapes) {
  const EncodeCase& c = GetParam();
  EXPECT_EQ(EncodeDxfText(c.text, c.maxBytes), c.expected) << c.name;
}

// Each escape takes 7 bytes, and a character outside the basic plane becomes two escapes, one per
// UTF-16 unit. Tab, CR, LF and DEL each become one space. No unit is ever split: with limit 4,
// "abc" plus a 2-byte syllable would need 5, so the syllable is dropped; with 8 the escape after
// "ab" does not fit, and with 9 it fits exactly.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeTest,
    ::testing::Values(
        EncodeCase{"ascii", QStringLiteral("P-12 A"), 255, "P-12 A"},
        EncodeCase{"hangul", QStringLiteral("측점"), 255, "\xC3\xF8\xC1\xA1"},
        EncodeCase{"uhc syllable", QStringLiteral("똠"), 255, "\x8C\x63"},
        EncodeCase{"outside the code page", QStringLiteral("a\u0E01b"), 255, "a\\U+0E01b"},
        EncodeCase{"outside the basic plane", QString::fromUtf8("\xF0\x9F\x98\x80"), 255, "\\U+D83D\\U+DE00"},
        EncodeCase{"control characters", QStringLiteral("a\tb\r\nc\x7F"), 255, "a b  c "},
        EncodeCase{"cut before a pair", QStringLiteral("abc측"), 4, "abc"},
        EncodeCase{"cut before an escape", QStringLiteral("ab\u0E01"), 8, "ab"},
        EncodeCase{"exactly full", QStringLiteral("ab\u0E01"), 9, "ab\\U+0E01"},
        EncodeCase{"ascii cut", QString(300, u'x'), 255, QByteArray(255, 'x')}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ') ch = '_';
      return n;
    });

TEST(DxfTextTest, EveryEncodedTextFitsAndReadsBackUpToTheCut) {
  QString longText;
  // Every third character is a 2-byte syllable and the others are 7-byte escapes, so each three
  // characters take 16 bytes.
  for (int i = 0; i < 200; ++i) longText += (i % 3 == 0) ? QStringLiteral("가") : QStringLiteral("\u0E01");
  // Under a 255-byte limit, 15 groups fill 240 bytes (45 characters). The next syllable brings
  // this to 242 bytes and one escape to 249; another escape would need 256, so 47 characters
  // survive.
  const QByteArray bytes = EncodeDxfText(longText);
  ASSERT_LE(bytes.size(), 255);
  DxfTextDecoder decoder;
  // AC1009 selects the code-page path, which must read code page 949 bytes even though no
  // SetCodePage call is made.
  decoder.SetVersion("AC1009");
  const QString back = decoder.Decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  EXPECT_TRUE(longText.startsWith(back));
  EXPECT_GT(back.size(), 30);
}

struct DecodeCase {
  const char* name;
  const char* version;
  const char* codePage;
  QByteArray bytes;
  QString expected;
};

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

// Both setters run before Decode, and the version decides whether the code page is used at all.
TEST_P(DecodeTest, ReadsTheEncodingOfTheVersion) {
  const DecodeCase& c = GetParam();
  DxfTextDecoder decoder;
  decoder.SetVersion(c.version);
  decoder.SetCodePage(c.codePage);
  EXPECT_EQ(decoder.Decode(std::string_view(c.bytes.constData(), static_cast<std::size_t>(c.bytes.size()))),
            c.expected)
      << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    ::testing::Values(
        DecodeCase{"r12 korean", "AC1009", "ANSI_949", "\xC3\xF8\xC1\xA1 \x8C\x63", QStringLiteral("측점 똠")},
        DecodeCase{"r2004 korean", "AC1018", "ANSI_949", "\xC3\xF8\xC1\xA1", QStringLiteral("측점")},
        DecodeCase{"r2007 is utf-8", "AC1021", "ANSI_949", "\xEC\xB8\xA1\xEC\xA0\x90", QStringLiteral("측점")},
        DecodeCase{"r2018 is utf-8", "AC1032", "ANSI_1252", "\xEC\xB8\xA1", QStringLiteral("측")},
        DecodeCase{"western code page", "AC1015", "ANSI_1252", "caf\xE9", QStringLiteral("café")},
        DecodeCase{"escapes", "AC1009", "ANSI_949", "x\\U+AC00\\u+ac01y", QStringLiteral("x가각y")},
        DecodeCase{"escape in utf-8", "AC1024", "", "\\U+0E01", QStringLiteral("\u0E01")},
        DecodeCase{"broken escape stays", "AC1009", "ANSI_949", "\\U+12G4 \\U+12", QStringLiteral("\\U+12G4 \\U+12")},
        DecodeCase{"unknown code page", "AC1009", "ANSI_99999", "\xC3\xF8", QStringLiteral("측")}),
    [](const auto& info) {
      // Hyphens are replaced as well, since a name like "r2007 is utf-8" would otherwise be
      // invalid.
      std::string n = info.param.name;
      for (char& ch : n) if (ch == ' ' || ch == '-') ch = '_';
      return n;
    });

}  // namespace
}  // namespace cad
