/*
 * Paints a chart of stacked line panels into an RGBA picture in memory, taking only glyphs from
 * ImGui. DrawChart first finds one x range for all panels, then gives each panel its own y scale
 * and paints background, grid, lines, frame and legend in that order, so later layers cover
 * earlier ones. All painting ends in Canvas::Blend, which drops pixels outside the picture.
 */
#include "engine/ui/Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <imgui.h>
#include <limits>
#include <memory>

#include "engine/platform/PngFile.h"
#include "engine/ui/InterfaceFont.h"

namespace engine::ui {
namespace {
constexpr float kTextPixels = 15.0f;
constexpr ChartColor kInk{40, 40, 40}, kGrid{222, 222, 222}, kFrame{150, 150, 150}, kPaper{255, 255, 255},
    kPanel{250, 250, 248};

// The interface's typeface at the chart's size, rasterised once into an alpha atlas.
struct Font {
  ImFontAtlas atlas;
  ImFont* font = nullptr;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  Font() {
    // One atlas texel per picture pixel: glyphs are copied, never scaled.
    ImFontConfig config;
    config.OversampleH = config.OversampleV = 1;
    config.PixelSnapH = true;
    if (std::filesystem::exists(kInterfaceFontPath))
      font = atlas.AddFontFromFileTTF(kInterfaceFontPath, kTextPixels, &config);
    // Also reached when the file exists but gives no font, so text always has one to measure with.
    if (!font) font = atlas.AddFontDefault(&config);
    // The atlas owns these pixels, so they stay valid only as long as this Font does.
    atlas.GetTexDataAsAlpha8(&pixels, &width, &height);
  }
};
Font& TheFont() {
  static Font f;
  return f;
}

struct Canvas {
  ChartImage& img;
  // Leaves the alpha byte alone: the picture starts opaque and stays so. Ink 40 over paper 255 at
  // a = 0.5 gives 147.5, rounded to 148.
  void Blend(int x, int y, ChartColor c, float a) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || a <= 0.0f) return;
    a = std::min(a, 1.0f);
    uint8_t* p = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4];
    p[0] = static_cast<uint8_t>(std::lround(p[0] + (c.r - p[0]) * a));
    p[1] = static_cast<uint8_t>(std::lround(p[1] + (c.g - p[1]) * a));
    p[2] = static_cast<uint8_t>(std::lround(p[2] + (c.b - p[2]) * a));
  }
  // x1 and y1 are excluded here, whereas HLine and VLine include both ends and so add one.
  void Fill(int x0, int y0, int x1, int y1, ChartColor c) {
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
      for (int x = std::max(x0, 0); x < std::min(x1, img.width); ++x) Blend(x, y, c, 1.0f);
  }
  void HLine(int x0, int x1, int y, ChartColor c) { Fill(x0, y, x1 + 1, y + 1, c); }
  void VLine(int x, int y0, int y1, ChartColor c) { Fill(x, y0, x + 1, y1 + 1, c); }
  // A line `width` pixels wide with soft edges: every pixel near the segment is shaded by
  // its distance to it.
  void Line(double x0, double y0, double x1, double y1, ChartColor c, double width) {
    const double r = width * 0.5 + 1.0;
    const int minX = static_cast<int>(std::floor(std::min(x0, x1) - r)), maxX = static_cast<int>(std::ceil(std::max(x0, x1) + r));
    const int minY = static_cast<int>(std::floor(std::min(y0, y1) - r)), maxY = static_cast<int>(std::ceil(std::max(y0, y1) + r));
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        const double px = x + 0.5 - x0, py = y + 0.5 - y0;
        // The nearest point of the segment, as a fraction of its length. Clamping rounds the ends,
        // and a zero-length segment becomes a dot instead of dividing by zero.
        const double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
        const double d = std::hypot(px - t * dx, py - t * dy);
        // For width 2 the shade is full up to 0.5 pixels from the centre line, half at 1 and gone
        // at 1.5, which the search box's margin of 2 covers.
        Blend(x, y, c, static_cast<float>(std::clamp(width * 0.5 + 0.5 - d, 0.0, 1.0)));
      }
  }
  int TextWidth(const std::string& text) {
    Font& f = TheFont();
    float w = 0.0f;
    for (unsigned char ch : text)
      if (const ImFontGlyph* g = f.font->FindGlyph(ch)) w += g->AdvanceX;
    // Rounded up once, after summing the fractional advances, so the error doesn't grow with the
    // length of the text.
    return static_cast<int>(std::ceil(w));
  }
  // Text with its top-left corner at (x, y).
  void Text(int x, int y, const std::string& text, ChartColor c) {
    Font& f = TheFont();
    float pen = static_cast<float>(x);
    for (unsigned char ch : text) {
      const ImFontGlyph* g = f.font->FindGlyph(ch);
      if (!g) continue;
      // Only the glyph's place is rounded; the pen keeps its fraction, so spacing doesn't drift
      // along the line.
      const int gx0 = static_cast<int>(std::lround(pen + g->X0)), gy0 = y + static_cast<int>(std::lround(g->Y0));
      // Atlas coordinates are fractions of its size; multiplying by that size turns them back into
      // whole texels.
      const int u0 = static_cast<int>(std::lround(g->U0 * static_cast<float>(f.width)));
      const int v0 = static_cast<int>(std::lround(g->V0 * static_cast<float>(f.height)));
      const int w = static_cast<int>(std::lround((g->U1 - g->U0) * static_cast<float>(f.width)));
      const int h = static_cast<int>(std::lround((g->V1 - g->V0) * static_cast<float>(f.height)));
      for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
          Blend(gx0 + i, gy0 + j, c, static_cast<float>(f.pixels[(v0 + j) * f.width + u0 + i]) / 255.0f);
      pen += g->AdvanceX;
    }
  }
};

// Shortens large tick values: 25000 becomes "25k" and 1500000 becomes "1.5M", while 1500 stays as
// it is.
std::string Label(double v) {
  char b[32];
  const double a = std::abs(v);
  if (a >= 1e6) std::snprintf(b, sizeof b, "%gM", v / 1e6);
  else if (a >= 1e4) std::snprintf(b, sizeof b, "%gk", v / 1e3);
  else std::snprintf(b, sizeof b, "%g", v);
  return b;
}
}  // namespace

ChartColor ChartImage::At(int x, int y) const {
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2]};
}

std::vector<double> ChartTicks(double lo, double hi, int count) {
  // Written as a negation so that NaN bounds end here too, with a single tick.
  if (!(hi > lo) || count < 1) return {lo};
  const double raw = (hi - lo) / count;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  double step = mag;
  // Takes the first round step not below the raw one, so there are about `count` intervals or
  // fewer. For 0 to 7 with count 3, raw is 2.33 and mag 1, so the step is 2.5 and the ticks are 0,
  // 2.5 and 5.
  for (double m : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (m * mag >= raw) {
      step = m * mag;
      break;
    }
  std::vector<double> ticks;
  // Starts at the first multiple of the step inside the range. The small tolerances keep end ticks
  // that rounding would lose, and a tick that is almost zero becomes exactly 0 so its label reads
  // "0".
  for (double t = std::ceil(lo / step - 1e-9) * step; t <= hi + step * 1e-9; t += step)
    ticks.push_back(std::abs(t) < step * 1e-9 ? 0.0 : t);
  return ticks;
}

ChartImage DrawChart(const Chart& chart) {
  ChartImage img;
  // The minimum size keeps the plot area positive once the fixed margins are taken off: 118 x 80
  // pixels at the smallest.
  img.width = std::max(chart.width, 200);
  img.height = std::max(chart.height, 160);
  img.rgba.assign(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4, 255);
  Canvas cv{img};
  cv.Fill(0, 0, img.width, img.height, kPaper);
  const int left = 64, right = img.width - 18, top = 34, bottom = img.height - 46, gap = 12;
  cv.Text((img.width - cv.TextWidth(chart.title)) / 2, 8, chart.title, kInk);

  double xMin = std::numeric_limits<double>::max(), xMax = std::numeric_limits<double>::lowest();
  for (const ChartPanel& p : chart.panels)
    for (const ChartSeries& s : p.series)
      for (const ChartPoint& q : s.points) xMin = std::min(xMin, q.x), xMax = std::max(xMax, q.x);
  // Without points the range becomes 0 to 1, and with a single x of 5 it becomes 0 to 6, so X
  // never divides by zero.
  if (!(xMax > xMin)) xMin = 0.0, xMax = std::max(xMax, 0.0) + 1.0;
  const std::vector<double> xTicks = ChartTicks(xMin, xMax, 8);
  auto X = [&](double x) { return left + (x - xMin) / (xMax - xMin) * (right - left); };

  const int n = std::max<int>(static_cast<int>(chart.panels.size()), 1);
  const double panelH = (bottom - top - gap * (n - 1)) / static_cast<double>(n);
  for (int i = 0; i < static_cast<int>(chart.panels.size()); ++i) {
    const ChartPanel& p = chart.panels[static_cast<size_t>(i)];
    const int y0 = top + static_cast<int>(std::lround(i * (panelH + gap))), y1 = static_cast<int>(std::lround(y0 + panelH));
    // Starting at 0 keeps the zero level on the scale even when all values lie well above it.
    double yMin = 0.0, yMax = std::numeric_limits<double>::lowest();
    for (const ChartSeries& s : p.series)
      for (const ChartPoint& q : s.points) yMin = std::min(yMin, q.y), yMax = std::max(yMax, q.y);
    if (!(yMax > yMin)) yMax = yMin + 1.0;
    // Data from 0 to 8 gets a scale up to 10, leaving the top fifth free.
    yMax += (yMax - yMin) * 0.25;  // head room for the legend above the lines
    const std::vector<double> yTicks = ChartTicks(yMin, yMax, 3);
    // Picture rows count downwards, so larger values are subtracted from the panel's bottom edge.
    auto Y = [&](double y) { return y1 - (y - yMin) / (yMax - yMin) * (y1 - y0); };

    cv.Fill(left, y0, right, y1, kPanel);
    for (double t : yTicks) {
      const int y = static_cast<int>(std::lround(Y(t)));
      if (y < y0 || y > y1) continue;
      cv.HLine(left, right, y, kGrid);
      const std::string l = Label(t);
      cv.Text(left - 6 - cv.TextWidth(l), y - 9, l, kInk);
    }
    for (double t : xTicks) cv.VLine(static_cast<int>(std::lround(X(t))), y0, y1, kGrid);
    // Joins the points in stored order; a series with fewer than two draws no line, though the
    // legend still names it.
    for (const ChartSeries& s : p.series)
      for (size_t k = 1; k < s.points.size(); ++k)
        cv.Line(X(s.points[k - 1].x), Y(s.points[k - 1].y), X(s.points[k].x), Y(s.points[k].y), s.color, 2.0);
    cv.HLine(left, right, y0, kFrame);
    cv.HLine(left, right, y1, kFrame);
    cv.VLine(left, y0, y1, kFrame);
    cv.VLine(right, y0, y1, kFrame);
    // The legend: the panel's title, then a swatch and the name of each series.
    int legendW = cv.TextWidth(p.title) + 16;
    // These widths must match the steps of `lx` below: 18 for the swatch, 4 before the name and 14
    // after it, or the paper won't fit the text.
    for (const ChartSeries& s : p.series) legendW += 22 + cv.TextWidth(s.name) + 14;
    cv.Fill(left + 2, y0 + 2, std::min(left + 2 + legendW, right - 1), y0 + 22, kPaper);
    int lx = left + 8;
    cv.Text(lx, y0 + 4, p.title, kInk);
    lx += cv.TextWidth(p.title) + 16;
    for (const ChartSeries& s : p.series) {
      cv.Fill(lx, y0 + 11, lx + 18, y0 + 14, s.color);
      cv.Text(lx + 22, y0 + 4, s.name, s.color);
      lx += 22 + cv.TextWidth(s.name) + 14;
    }
  }
  // The panels share one x scale, so its labels are written once, under the lowest panel.
  for (double t : xTicks) {
    const int x = static_cast<int>(std::lround(X(t)));
    cv.VLine(x, bottom, bottom + 4, kFrame);
    const std::string l = Label(t);
    cv.Text(x - cv.TextWidth(l) / 2, bottom + 6, l, kInk);
  }
  cv.Text((left + right - cv.TextWidth(chart.xLabel)) / 2, bottom + 24, chart.xLabel, kInk);
  return img;
}

// The result and any error text come from the PNG writer; drawing itself reports no failure.
bool WriteChartPng(const Chart& chart, const std::string& path, std::string* error) {
  const ChartImage img = DrawChart(chart);
  return WritePngFile(path, img.width, img.height, img.rgba, error);
}

}  // namespace engine::ui
