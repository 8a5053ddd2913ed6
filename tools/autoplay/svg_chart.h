#pragma once
// A line chart written as SVG text: one or more series over a shared x axis,
// linear or log-10 y, with axes, ticks and a legend. Used by the balance
// report; any browser or the docs page shows it.

#include <string>
#include <utility>
#include <vector>

namespace autoplay {

struct Series {
    std::string name;
    std::string colour;  // an SVG colour, "#c0392b"
    std::vector<std::pair<double, double>> points;
};

/// Writes the chart to `path`; false when the file cannot be written. With
/// `logY` every y must be above 0.
bool WriteSvgChart(const std::string& path, const std::string& title, const std::string& xLabel,
                   const std::vector<Series>& series, bool logY);

}  // namespace autoplay
