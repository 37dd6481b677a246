#pragma once
// The XLS export: the cover, the observation record, the result book and the raw observations filled
// into a copy of the workbook template.

#include "data/survey_document.h"
#include "platform/ui/message_port.h"

#include <QString>

namespace app {

// Results of ExportXls.
inline constexpr int kXlsSaved = 1;
inline constexpr int kXlsNoBook = 0;
inline constexpr int kXlsNotAWorkbook = -1;       // the workbook's error text was shown
inline constexpr int kXlsNoCoverSheet = -2;
inline constexpr int kXlsNoObservationSheet = -3;
inline constexpr int kXlsNoResultOrRawSheet = -4;
inline constexpr int kXlsSaveFailed = -5;
inline constexpr int kXlsFailed = -9;             // an error during the filling

// The template's name beside the program.
inline const QString kWorkbookTemplate = QStringLiteral("f014.dll");

// Fills the workbook at `path` (a copy of the template) from the document's header records and grids
// and saves it there. Reads the document only. Shows nothing but the workbook's error text when the
// file is not read as a workbook.
int ExportXls(const data::SurveyDocument& doc, const QString& path, ui::MessagePort& messages);

// Copies the template over the file at `to`, replacing it only once the whole copy is on disk; gives
// false with `error` set, and the file at `to` as it was, when the template cannot be read or the
// copy not written.
bool CopyWorkbookTemplate(const QString& from, const QString& to, QString& error);

}  // namespace app
