/*
 * Pairs each book page's file name with the function that draws it, in one table built on the
 * first call and returned by reference on every call after.
 */
#include "tools/page_templates/page_templates.h"

namespace page_templates {

const std::vector<PageTemplate>& PageTemplates() {
  static const std::vector<PageTemplate> kTemplates{
      {QStringLiteral("f001.dll"), &BuildCoverPage},
      {QStringLiteral("f0021.dll"), &BuildObservationFirstPage},
      {QStringLiteral("f0022.dll"), &BuildObservationFurtherPage},
      {QStringLiteral("f0031.dll"), &BuildResultFirstPage},
      {QStringLiteral("f0032.dll"), &BuildResultFurtherPage},
  };
  return kTemplates;
}

}  // namespace page_templates
