#include "cp949.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace text {
namespace {

// "windows-949" is the UHC table ("CP949" in Qt means an IBM table that lacks the UHC syllables).
constexpr const char* kCodecName = "windows-949";

}  // namespace

QString FromCp949(QByteArrayView bytes) {
  if (bytes.isEmpty()) return {};
  bool ascii = true;
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) { ascii = false; break; }
  }
  if (ascii) return QString::fromLatin1(bytes);
  // Stateless: a lead byte left at the end of one call must not swallow the next text's first byte.
  thread_local QStringDecoder decoder(kCodecName, QStringDecoder::Flag::Stateless);
  QString out = decoder.decode(bytes);
  // The decoder drops a lead byte cut off at the end; it is an invalid sequence like any other.
  qsizetype i = 0;
  bool cutLead = false;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x81 && b <= 0xFE) {
      if (i + 1 >= bytes.size()) cutLead = true;
      i += 2;
    } else {
      ++i;
    }
  }
  if (cutLead && !out.endsWith(QChar(QChar::ReplacementCharacter))) out.append(QChar(QChar::ReplacementCharacter));
  return out;
}

QByteArray ToCp949(QStringView text) {
  if (text.isEmpty()) return {};
  bool ascii = true;
  for (QChar c : text) {
    if (c.unicode() >= 0x80) { ascii = false; break; }
  }
  if (ascii) return text.toLatin1();
  thread_local QStringEncoder encoder(kCodecName, QStringEncoder::Flag::Stateless);
  return encoder.encode(text);
}

}  // namespace text
