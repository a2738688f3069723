#pragma once
// A line chart drawn in code into an RGBA picture and saved as a PNG: panels stacked over
// one shared x axis, each with its own y axis (ticks at round numbers), one line per series
// and a legend of the series' names in the interface's typeface (rasterised on the CPU from
// ImGui's font atlas; no window needed).
#include <cstdint>
#include <string>
#include <vector>

namespace engine::ui {

struct ChartColor {
  uint8_t r = 0, g = 0, b = 0;
};
struct ChartPoint {
  double x = 0.0, y = 0.0;
};
struct ChartSeries {
  std::string name;
  ChartColor color;
  std::vector<ChartPoint> points;  // in x order
};
struct ChartPanel {
  std::string title;  // the y axis's label
  std::vector<ChartSeries> series;
};
struct Chart {
  std::string title;
  std::string xLabel;
  std::vector<ChartPanel> panels;
  int width = 800;
  int height = 640;
};

// A picture, rows top first.
struct ChartImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  ChartColor At(int x, int y) const;
};
// Round tick values covering [lo, hi], about `count` of them.
std::vector<double> ChartTicks(double lo, double hi, int count);
ChartImage DrawChart(const Chart& chart);
bool WriteChartPng(const Chart& chart, const std::string& path, std::string* error);

}  // namespace engine::ui
