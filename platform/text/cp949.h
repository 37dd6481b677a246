#pragma once
// Conversion between the Korean ANSI code page (Windows code page 949, UHC) and UTF-16.
// Every text in the measurement and project files is CP949; the program works in UTF-16.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace text {

// Invalid or truncated byte sequences become U+FFFD; never throws.
QString FromCp949(QByteArrayView bytes);

// A character that code page 949 cannot encode is written as '?'.
QByteArray ToCp949(QStringView text);

}  // namespace text
