#pragma once
// Builds DXF text for tests from group codes and values, with the line ends a test asks for.

#include <string>
#include <utility>
#include <vector>

namespace cad::test {

using Tags = std::vector<std::pair<int, std::string>>;

inline std::string DxfText(const Tags& tags, const std::string& eol = "\n") {
  std::string out;
  for (const auto& [code, value] : tags) {
    out += std::to_string(code) + eol + value + eol;
  }
  return out;
}

inline Tags Concat(std::initializer_list<Tags> parts) {
  Tags all;
  for (const Tags& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline Tags Header(const std::string& version, const std::string& codePage = "ANSI_949") {
  return {{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, version}, {9, "$DWGCODEPAGE"}, {3, codePage},
          {0, "ENDSEC"}};
}

inline Tags EntitiesSection(const Tags& entities) {
  return Concat({{{0, "SECTION"}, {2, "ENTITIES"}}, entities, {{0, "ENDSEC"}}});
}

inline const Tags kEof = {{0, "EOF"}};

}  // namespace cad::test
