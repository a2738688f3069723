/*
 * Cuts text at each newline and keeps empty pieces, so "a\n" gives "a" and an empty line, and
 * empty text gives one empty line.
 */
#include "engine/ui/Label.h"

namespace engine::ui {

std::vector<std::string> Label::SplitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
    if (nl == std::string::npos) break;
    start = nl + 1;
  }
  return out;
}

}  // namespace engine::ui
