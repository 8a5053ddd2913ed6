/*
 * Draws line series as SVG text and writes them to a file in one forward pass. WriteSvgChart first
 * finds the data ranges, then builds two mappings from data to drawing units. Ticks, grid and
 * lines all go through these mappings, so they line up.
 */
#include "tools/autoplay/svg_chart.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace autoplay {
namespace {
constexpr double kW = 760, kH = 380;
constexpr double kLeft = 70, kRight = 20, kTop = 40, kBottom = 50;
// A chart of a long run keeps one point in so many for a light file.
constexpr size_t kMaxPoints = 1500;

// Works on one input character at a time, so the & of an inserted entity is not escaped again:
// "a<b" becomes "a&lt;b". Quotes pass unchanged, which suits text between tags but not attribute
// values.
std::string Escape(const std::string& s) {
    std::string o;
    for (char c : s) {
        if (c == '&')
            o += "&amp;";
        else if (c == '<')
            o += "&lt;";
        else if (c == '>')
            o += "&gt;";
        else
            o += c;
    }
    return o;
}

// The larger unit is tested first: 2000000 gives "2M", 1500 gives "1.5k" and 999 stays "999".
std::string TickLabel(double v) {
    if (v >= 1e6) return fmt::format("{:g}M", v / 1e6);
    if (v >= 1e3) return fmt::format("{:g}k", v / 1e3);
    return fmt::format("{:g}", v);
}
}  // namespace

bool WriteSvgChart(const std::string& path, const std::string& title, const std::string& xLabel,
                   const std::vector<Series>& series, bool logY) {
    // The x range starts at 0 and reaches at least 1, so px never divides by zero, even without
    // points.
    double x0 = 0, x1 = 1, y0 = logY ? 1 : 0, y1 = 1;
    for (const Series& s : series)
        for (auto [x, y] : s.points) {
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    auto fy = [&](double y) { return logY ? std::log10(std::max(y, 1.0)) : y; };
    // A log axis ends on a whole decade: a largest y of 25000 has log 4.4, so the top is 5, or
    // 100000. A linear axis gets 5 % of headroom.
    double ly0 = fy(y0), ly1 = logY ? std::ceil(fy(y1)) : y1 * 1.05;
    const double pw = kW - kLeft - kRight, ph = kH - kTop - kBottom;
    auto px = [&](double x) { return kLeft + (x - x0) / (x1 - x0) * pw; };
    // SVG y grows downwards, so the height is subtracted from the bottom edge of the plot.
    auto py = [&](double y) { return kTop + ph - (fy(y) - ly0) / (ly1 - ly0) * ph; };

    std::ofstream f(path);
    if (!f) return false;
    f << fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} "
        "{1}\" font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"{0}\" height=\"{1}\" "
        "fill=\"white\"/>\n<text x=\"{2}\" y=\"22\" font-size=\"15\">{3}</text>\n",
        kW, kH, kLeft, Escape(title));
    // Axes and grid.
    f << fmt::format(
        "<path d=\"M{0} {1}V{2}H{3}\" stroke=\"black\" fill=\"none\"/>\n<text x=\"{4}\" "
        "y=\"{5}\" text-anchor=\"middle\">{6}</text>\n",
        kLeft, kTop, kTop + ph, kLeft + pw, kLeft + pw / 2, kH - 12, Escape(xLabel));
    const int xt = 8;
    for (int i = 0; i <= xt; ++i) {
        double x = x0 + (x1 - x0) * i / xt;
        f << fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{:.3g}</text>\n",
                         px(x), kTop + ph + 16, x);
    }
    std::vector<double> yticks;
    if (logY) {
        // Ticks are kept as plain values, not exponents, because py takes the logarithm itself.
        for (double e = ly0; e <= ly1 + 1e-9; e += 1) yticks.push_back(std::pow(10.0, e));
    } else {
        for (int i = 0; i <= 5; ++i) yticks.push_back(ly1 * i / 5);
    }
    for (double y : yticks)
        f << fmt::format(
            "<path d=\"M{0} {1:.1f}H{2}\" stroke=\"#ddd\"/>\n<text x=\"{3}\" y=\"{4:.1f}\" "
            "text-anchor=\"end\">{5}</text>\n",
            kLeft, py(y), kLeft + pw, kLeft - 6, py(y) + 4, TickLabel(std::round(y)));
    // Series and legend.
    for (size_t k = 0; k < series.size(); ++k) {
        const Series& s = series[k];
        // Whole-number division: 4000 points give step 2 and 2000 drawn points, while 2999 still
        // give step 1. The minimum of 1 keeps the loop below moving for short series.
        size_t step = std::max<size_t>(1, s.points.size() / kMaxPoints);
        f << "<polyline fill=\"none\" stroke-width=\"1.6\" stroke=\"" << s.colour << "\" points=\"";
        for (size_t i = 0; i < s.points.size(); i += step)
            f << fmt::format("{:.1f},{:.1f} ", px(s.points[i].first), py(s.points[i].second));
        f << "\"/>\n";
        f << fmt::format(
            "<rect x=\"{0}\" y=\"{1}\" width=\"14\" height=\"3\" fill=\"{2}\"/><text x=\"{3}\" "
            "y=\"{4}\">{5}</text>\n",
            kLeft + 10, kTop + 10 + 16 * k, s.colour, kLeft + 30, kTop + 15 + 16 * k,
            Escape(s.name));
    }
    f << "</svg>\n";
    return static_cast<bool>(f);
}

}  // namespace autoplay
