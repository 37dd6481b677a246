#pragma once
// The book pages the program fills: each is drawn here and written beside the executable under the
// name the program loads it by.

#include "platform/cad/drawing.h"

#include <QString>

#include <vector>

namespace page_templates {

cad::Drawing BuildCoverPage();               // "지적위성측량부"
cad::Drawing BuildObservationFirstPage();    // "실시간 이동측량 관측기록부", page 1
cad::Drawing BuildObservationFurtherPage();  // its pages 2 and later
cad::Drawing BuildResultFirstPage();         // "실시간 이동측량 결과부", page 1
cad::Drawing BuildResultFurtherPage();       // its pages 2 and later

struct PageTemplate {
  QString fileName;
  cad::Drawing (*build)();
};

const std::vector<PageTemplate>& PageTemplates();

}  // namespace page_templates
