#include "engine/ui/Chart.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace engine::ui {
namespace {

TEST(ChartTest, TicksFallOnRoundNumbersCoveringTheRange) {
  struct Case {
    double lo, hi;
    int count;
    std::vector<double> want;
  };
  const Case cases[] = {
      {0, 1, 3, {0, 0.5, 1}},
      {0, 1000, 3, {0, 500, 1000}},
      {3, 97, 4, {25, 50, 75}},
      {-5, 5, 4, {-5, -2.5, 0, 2.5, 5}},
      {0, 7200, 8, {0, 1000, 2000, 3000, 4000, 5000, 6000, 7000}},
      {7, 7, 3, {7}},  // a flat range is one tick, not an endless loop
  };
  for (const Case& c : cases) EXPECT_EQ(ChartTicks(c.lo, c.hi, c.count), c.want) << c.lo << ".." << c.hi;
}

bool Near(ChartColor a, ChartColor b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}
int Count(const ChartImage& img, int x0, int y0, int x1, int y1, ChartColor c) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Near(img.At(x, y), c, 40);
  return n;
}

TEST(ChartTest, TheLineRunsThroughItsPointsAndTheLegendNamesItInItsColour) {
  const ChartColor red{220, 20, 20};
  Chart chart;
  chart.title = "t";
  chart.panels = {{"value", {{"rising", red, {{0, 0}, {10, 10}}}}}};
  const ChartImage img = DrawChart(chart);
  ASSERT_EQ(img.width, 800);
  ASSERT_EQ(img.height, 640);
  // The plot's area: 64..782 across, 34..594 down; the y axis reaches a quarter above the top value.
  const int left = 64, right = 782, top = 34, bottom = 594;
  // Whether the line passes (within a pixel up or down, it is drawn 2 px wide) at a value.
  auto lineAt = [&](double x, double y) {
    const int px = static_cast<int>(left + x / 10.0 * (right - left));
    const int py = static_cast<int>(bottom - y / 12.5 * (bottom - top));
    for (int d = -1; d <= 1; ++d)
      if (Near(img.At(px, py + d), red, 30)) return true;
    return false;
  };
  EXPECT_TRUE(lineAt(5, 5));
  EXPECT_TRUE(lineAt(8, 8));
  EXPECT_FALSE(lineAt(2, 8));  // above the line: the panel's paper
  EXPECT_FALSE(lineAt(8, 2));
  // The legend row holds the name's letters in red; without a name there are none.
  EXPECT_GT(Count(img, left + 86, top + 2, left + 260, top + 22, red), 10);
  chart.panels[0].series[0].name.clear();
  EXPECT_LT(Count(DrawChart(chart), left + 86, top + 2, left + 260, top + 22, red), 3);
}

TEST(ChartTest, WritesAPngOfItsSizeOrSaysWhyNot) {
  const auto dir = std::filesystem::temp_directory_path() / ("chart-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Chart chart;
  chart.width = 320;
  chart.height = 200;
  chart.panels = {{"a", {{"s", {0, 0, 255}, {{0, 1}, {1, 2}}}}}};
  std::string why;
  ASSERT_TRUE(WriteChartPng(chart, (dir / "c.png").string(), &why)) << why;
  std::ifstream in(dir / "c.png", std::ios::binary);
  std::string head(24, '\0');
  in.read(head.data(), 24);
  EXPECT_EQ(head.substr(1, 3), "PNG");
  auto be32 = [&](size_t at) {
    return (static_cast<unsigned char>(head[at]) << 24) | (static_cast<unsigned char>(head[at + 1]) << 16) |
           (static_cast<unsigned char>(head[at + 2]) << 8) | static_cast<unsigned char>(head[at + 3]);
  };
  EXPECT_EQ(be32(16), 320u);
  EXPECT_EQ(be32(20), 200u);
  EXPECT_FALSE(WriteChartPng(chart, (dir / "c.png" / "x.png").string(), &why));
  EXPECT_FALSE(why.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::ui
