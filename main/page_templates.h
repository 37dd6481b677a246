#pragma once
// The template drawings of the record books, each read from disk once per run: they ship with the
// program and do not change while it runs, and a big book builds thousands of pages from four of them.
// So are the cells and placeholders of the pages built on them, which are those of the template.

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace cad {
class Drawing;
}

namespace app {

class PagePlaceholders;

class PageTemplates {
 public:
  PageTemplates();
  ~PageTemplates();
  PageTemplates(const PageTemplates&) = delete;
  PageTemplates& operator=(const PageTemplates&) = delete;

  // A copy of the drawing in `path` for a page to be built on. The file is read the first time it is
  // asked for; a read that fails throws the drawing layer's load error and is tried again next time.
  std::unique_ptr<cad::Drawing> Copy(const QString& path);

  // The placeholders on `layers` of a page built on the template in `path`, made from `page`, such a
  // page as it is before anything is written into it, the first time they are asked for.
  const PagePlaceholders& Placeholders(const QString& path, const cad::Drawing& page, const QStringList& layers);

 private:
  std::map<QString, std::unique_ptr<const cad::Drawing>> read_;
  std::map<QString, std::unique_ptr<const PagePlaceholders>> placeholders_;
};

}  // namespace app
