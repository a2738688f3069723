#pragma once
// A summary of a local analytics file (ironhaul --report-analytics FILE): the launches
// and runs in it, how far they got, revives and adverts.
#include <istream>
#include <string>

namespace game {

struct AnalyticsReport {
  // Reads JSON lines as the local analytics file holds them; a line that is not one (a
  // cut or foreign line) is counted and skipped.
  static std::string Summarise(std::istream& in);
};

}  // namespace game
