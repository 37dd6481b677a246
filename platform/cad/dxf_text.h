#pragma once
// Texts inside DXF files: the byte encoding that the file's version and code page call for, and the
// "\U+XXXX" escapes that carry characters the code page lacks.

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <string_view>

namespace cad {

class DxfTextDecoder {
 public:
  // Files before this version are written in their $DWGCODEPAGE, later ones in UTF-8.
  static constexpr std::string_view kFirstUtf8Version = "AC1021";

  // Korean code page until the header says otherwise.
  DxfTextDecoder();
  void SetVersion(std::string_view acadVer);
  void SetCodePage(std::string_view dwgCodePage);

  // Bytes to text, with the "\U+XXXX" escapes resolved.
  QString Decode(std::string_view bytes);

 private:
  enum class Mode { Cp949, Utf8, Other };
  Mode ByteMode() const;

  bool utf8Version_ = false;
  Mode codePage_ = Mode::Cp949;
  QStringDecoder other_;
};

// Resolves "\U+XXXX" (four hexadecimal digits) into the character; anything else stays as it is.
QString ResolveUnicodeEscapes(QString text);

// A text as the R12 writer stores it: code page 949, "\U+XXXX" for what that code page lacks, every
// control character as a blank, and at most `maxBytes` bytes, cut before a character or an escape
// that would not fit whole.
QByteArray EncodeDxfText(QStringView text, int maxBytes = 255);

}  // namespace cad
