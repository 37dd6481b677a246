#pragma once
// Drawing readers chosen by a file's extension, as a table filled at start-up. The DXF reader is
// always there; the template drawings of the program register their own extension.

#include "platform/cad/drawing.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace cad {

// Turns a file's bytes into a drawing or throws DrawingLoadError.
using DrawingReader = std::function<std::unique_ptr<Drawing>(const QByteArray& bytes)>;

// Extensions compare without case and without the dot ("dxf", "dll"). A later registration of an
// extension replaces the earlier one.
void RegisterDrawingFormat(const QString& extension, DrawingReader reader);
bool IsDrawingFormatRegistered(const QString& extension);

// Reads the file with the reader of its extension. Throws DrawingLoadError for a file that cannot be
// opened, an extension without a reader, or what the reader refuses.
std::unique_ptr<Drawing> ReadDrawingFile(const QString& path);

// A file that begins like a DWG drawing ("AC10" and two digits) gives its version ("AC1018");
// otherwise empty.
QString DwgVersion(const QByteArray& bytes);

// The template-drawing format: a DWG drawing is refused with a message that names its version (no
// DWG reader exists here), anything else is read as ASCII DXF.
std::unique_ptr<Drawing> ReadTemplateDrawing(const QByteArray& bytes);

}  // namespace cad
