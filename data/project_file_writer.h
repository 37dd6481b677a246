#pragma once
// Writes the observation grid's data rows and the three header records to a project data file.

#include "data/survey_document.h"
#include "platform/ui/message_port.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace data {

// The bytes of the file, or nothing when the document cannot be stored so that it reads back: a line
// longer than the format allows, or a date outside the years 1 to 9999. A comma inside a grid cell is
// stored as "，" (U+FF0C) and a control character inside a text (TAB, CR, LF, any below U+0020) as a
// blank, so none shifts the file and no text with something to see is stored as blank. `tooLong`, when
// given, receives a sentence for each text too long for its line, naming it as the input page names
// its field (a grid row by its row and point), for the box that refuses the save.
std::optional<QByteArray> ComposeProjectFile(const SurveyDocument& doc, QStringList* tooLong = nullptr);

// 1 when the file was written. Below 1 when it was not, and then a file of that name keeps its old
// bytes: 0 when the document cannot be stored (`tooLong` says which texts are too long, when given) or
// a write, flush or close failed (no message), -1 when the file cannot be created (after the box
// "파일쓰기 실패.").
int WriteProjectFile(const SurveyDocument& doc, const QString& path, ui::MessagePort& messages,
                     QStringList* tooLong = nullptr);

}  // namespace data
