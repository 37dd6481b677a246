/*
 * Turns the bytes of DXF strings into QString and back. The decoder picks UTF-8 when the header's
 * version is the UTF-8 version or later, and otherwise the code page named in the header, with
 * CP949 as the fallback; pure ASCII takes a shortcut. Both decoded text and ResolveUnicodeEscapes
 * turn \U+XXXX escapes into UTF-16 units. EncodeDxfText does the reverse within a byte budget and
 * escapes any character CP949 cannot carry.
 */
#include "platform/cad/dxf_text.h"

#include "platform/text/cp949.h"

namespace cad {
namespace {

// Returns -1 for a character that is not a hex digit.
int HexValue(char16_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

void AppendEscape(QByteArray& out, char16_t unit) {
  static const char kHex[] = "0123456789ABCDEF";
  out.append("\\U+");
  // Four uppercase hex digits from the top nibble down, e.g. the unit 0x20AC gives "\U+20AC".
  for (int shift = 12; shift >= 0; shift -= 4) out.append(kHex[(unit >> shift) & 0xF]);
}

}  // namespace

DxfTextDecoder::DxfTextDecoder() = default;

void DxfTextDecoder::SetVersion(std::string_view acadVer) {
  // Versions compare as texts: "AC1009" < "AC1018" < "AC1021" < "AC1032".
  utf8Version_ = acadVer.size() == kFirstUtf8Version.size() && acadVer >= kFirstUtf8Version;
}

void DxfTextDecoder::SetCodePage(std::string_view page) {
  QString name = QString::fromLatin1(page.data(), static_cast<qsizetype>(page.size())).trimmed().toUpper();
  if (name == QLatin1String("ANSI_949") || name.isEmpty()) {
    codePage_ = Mode::Cp949;
    return;
  }
  if (name == QLatin1String("UTF-8") || name == QLatin1String("UTF8")) {
    codePage_ = Mode::Utf8;
    return;
  }
  if (name.startsWith(QLatin1String("ANSI_"))) {
    // E.g. "ANSI_1252" becomes "windows-1252"; it is used only when Qt knows that decoder.
    const QString windowsName = QStringLiteral("windows-") + name.mid(5);
    QStringDecoder decoder(windowsName.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (decoder.isValid()) {
      other_ = std::move(decoder);
      codePage_ = Mode::Other;
      return;
    }
  }
  // An unknown code page: the Korean one is the likeliest on the systems this program serves.
  codePage_ = Mode::Cp949;
}

// A UTF-8 version overrides whatever code page the header names.
DxfTextDecoder::Mode DxfTextDecoder::ByteMode() const { return utf8Version_ ? Mode::Utf8 : codePage_; }

QString DxfTextDecoder::Decode(std::string_view bytes) {
  QString text;
  if (IsAscii(bytes)) {
    text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  } else {
    switch (ByteMode()) {
      case Mode::Utf8: text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size())); break;
      case Mode::Other: text = other_.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))); break;
      case Mode::Cp949: text = text::FromCp949(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size()))); break;
    }
  }
  // Escapes are resolved in every mode, including pure ASCII text.
  return ResolveUnicodeEscapes(std::move(text));
}

QString ResolveUnicodeEscapes(QString text) {
  qsizetype i = text.indexOf(QLatin1String("\\U+"), 0, Qt::CaseInsensitive);
  if (i < 0) return text;
  QString out;
  out.reserve(text.size());
  out.append(QStringView(text).left(i));
  while (i < text.size()) {
    // An escape needs a backslash, U or u, a plus sign and four hex digits; i + 6 is the index of
    // the last digit.
    if (text[i] == u'\\' && i + 6 < text.size() && (text[i + 1] == u'U' || text[i + 1] == u'u') &&
        text[i + 2] == u'+') {
      int value = 0;
      bool ok = true;
      for (int k = 3; k < 7; ++k) {
        const int h = HexValue(text[i + k].unicode());
        if (h < 0) {
          ok = false;
          break;
        }
        value = value * 16 + h;
      }
      if (ok) {
        // Each escape gives one UTF-16 unit, so two escaped surrogate halves written one after the
        // other join into a single character; e.g. "\U+0041B" gives "AB".
        out.append(QChar(static_cast<char16_t>(value)));
        i += 7;
        continue;
      }
    }
    // Malformed escapes and all other characters are copied as they stand.
    out.append(text[i]);
    ++i;
  }
  return out;
}

QByteArray EncodeDxfText(QStringView text, int maxBytes) {
  // Printable ASCII that fits the budget is returned as it stands, one byte per character.
  bool plain = text.size() <= maxBytes;
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
      plain = false;
      break;
    }
  }
  if (plain) return text.toLatin1();
  QByteArray out;
  out.reserve(std::min<qsizetype>(text.size() * 2, maxBytes));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    QByteArray piece;
    if (c < 0x20 || c == 0x7F) {
      // Control characters become a space, as they would break the line structure of a DXF file.
      piece = " ";
    } else if (c < 0x80) {
      piece = QByteArray(1, static_cast<char>(c));
    } else if (QChar::isSurrogate(c)) {
      // Outside the basic plane there is no code page byte; each half travels as its own escape,
      // which our reader joins again.
      AppendEscape(piece, c);
    } else {
      const QStringView one = text.sliced(i, 1);
      piece = text::ToCp949(one);
      // Only a byte pair that reads back as the same character will do; no look-alike stand-ins.
      if (piece.isEmpty() || text::FromCp949(piece) != one) {
        piece.clear();
        AppendEscape(piece, c);
      }
    }
    // Stops before the first piece that would go over maxBytes, so no character or escape is ever
    // cut in half.
    if (out.size() + piece.size() > maxBytes) break;
    out.append(piece);
  }
  return out;
}

}  // namespace cad
