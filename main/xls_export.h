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
inline constexpr int kXlsTooManyRows = -6;        // the survey does not fit the format's sheets; said so
inline constexpr int kXlsFailed = -9;             // an error during the filling

// The template's name beside the program.
inline const QString kWorkbookTemplate = QStringLiteral("f014.dll");

// Fills a workbook read from `from` (the template) from the document's header records and grids and
// saves it to `to`. The file at `to` is replaced once, at the end, and only when everything took: on
// any failure it stays as it was and no other file is left beside it. Reads the document only. Shows
// nothing but the workbook's error text when `from` is not read as a workbook or `to` not written, and
// kTooManyRowsMessage when a table would reach beyond the last row a sheet of the format holds.
inline const QString kTooManyRowsMessage =
    QStringLiteral("관측점이 너무 많아 엑셀 파일에 담을 수 없습니다 (한 시트에 65,536행까지)");
int ExportXls(const data::SurveyDocument& doc, const QString& from, const QString& to, ui::MessagePort& messages);

// The same with the workbook at `path` as the template.
int ExportXls(const data::SurveyDocument& doc, const QString& path, ui::MessagePort& messages);

}  // namespace app
