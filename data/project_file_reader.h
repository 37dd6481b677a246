#pragma once
// Reads a project data file back into the observation grid and the three header records.

#include "data/survey_document.h"
#include "platform/ui/message_port.h"

#include <QByteArrayView>
#include <QString>

namespace data {

// 1 when the file was read up to "END": only then do Grid1 (cells and row count) and the header
// records of the sections met take the file's contents. Otherwise the document is left as it was:
// 0 when the file was refused (it does not open, its first line is not the header, or it ends before
// "END"), after a box captioned "WARNNING"; -1 when its content failed to read, after the message
// "Error - " and the number of lines read, or after the warning that memory ran out.
int ReadProjectFile(SurveyDocument& doc, const QString& path, ui::MessagePort& messages);

// The same over bytes already in memory (the box for a file that does not open aside).
int ReadProjectData(SurveyDocument& doc, QByteArrayView bytes, ui::MessagePort& messages);

}  // namespace data
