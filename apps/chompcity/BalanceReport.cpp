/*
 * Gathers match reports into statistics per group and renders them as CSV, a text table and an
 * HTML page with SVG charts. Add does two things with a row: it extends the column list with field
 * names not seen before and updates the running totals of the row's group. Since columns can still
 * appear with the last row, CsvHeader and CsvLine belong after the final Add. Add and CsvLine both
 * name fields through Flatten, which keeps header and cells in agreement. Table and Html read only
 * the summaries, in the order the groups first appeared.
 */
#include "apps/chompcity/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

std::string Fixed(double value, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

// Apostrophes pass through unchanged, so the result is for element text and not for the
// single-quoted attributes used in the SVG below.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Quotes only where needed, doubling inner quotes: the setting 3,2,1 becomes "3,2,1", so its
// commas do not split it into three cells.
std::string CsvField(const std::string& value) {
  if (value.find_first_of(",\"\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Strings come out without their JSON quotes and null as an empty cell; numbers and booleans keep
// their JSON spelling.
std::string ScalarText(const Json& v) {
  if (v.is_null()) return "";
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

// A report's fields flattened to name -> text, in the report's own order.
void Flatten(const Json& j, const std::string& prefix, std::vector<std::pair<std::string, std::string>>& out) {
  // Nested names are joined with dots: {"a":{"b":1},"c":[1,2]} gives a.b = 1 and c = 1;2. An empty
  // object adds no field.
  for (const auto& [key, value] : j.items()) {
    const std::string name = prefix.empty() ? key : prefix + "." + key;
    if (value.is_object()) {
      Flatten(value, name, out);
    } else if (value.is_array()) {
      // An array holding any object or array is reduced to its length, so a list of two records
      // becomes 2. This keeps one match on one row.
      bool records = std::any_of(value.begin(), value.end(), [](const Json& e) { return e.is_structured(); });
      std::string joined;
      for (const Json& e : value) joined += (joined.empty() ? "" : ";") + ScalarText(e);
      out.emplace_back(name, records ? std::to_string(value.size()) : joined);
    } else {
      out.emplace_back(name, ScalarText(value));
    }
  }
}

// A missing or non-numeric field counts as 0, and the match still weighs in its group's mean.
double Number(const Json& report, const char* key) {
  auto it = report.find(key);
  return it != report.end() && it->is_number() ? it->get<double>() : 0.0;
}

// Colours for the charts, one per series.
const char* kPalette[] = {"#e4572e", "#29335c", "#f3a712", "#669bbc", "#a8c686", "#8e5572", "#3b8ea5", "#ab3428"};

// labels and values run in parallel, and spreads is either empty or just as long, because SvgBars
// indexes all three with the same i.
struct BarChart {
  std::string title;
  std::string unit;
  std::vector<std::string> labels;
  std::vector<double> values;
  std::vector<double> spreads;  // empty: no whiskers
};

std::string SvgBars(const BarChart& c) {
  // Many groups (a sweep of stages by upgrade settings) get narrow bars with
  // their labels slanted below them, and the chart grows wider rather than
  // letting the labels run into each other.
  const double top = 30, plotH = 160, minSlot = 14, charWidth = 6.2;
  // At least one slot, so a chart without groups does not divide by zero.
  const size_t bars = std::max<size_t>(1, c.values.size());
  size_t longest = 0;
  for (const std::string& label : c.labels) longest = std::max(longest, label.size());
  const double labelWidth = charWidth * static_cast<double>(longest);
  // The usual width of 640 less the margins of 60 and 10 leaves 570 for the slots. With
  // seven-letter labels such as "stage 2", 11 groups get 51.8 each and stay level, while 12 get
  // 47.5, less than the 49.4 needed, and are slanted.
  double slot = (640 - 60 - 10) / static_cast<double>(bars);
  const bool slanted = slot < labelWidth + 6;
  // A slanted label reaches back half its length: room for the first ones.
  const double left = slanted ? std::max(60.0, labelWidth * 0.5) : 60;
  // Below the minimum the chart widens instead: 100 groups would get 5.7 each, so they take 14 and
  // the slots span 1400.
  if (slanted) slot = std::max(slot, minSlot);
  const double width = left + 10 + slot * static_cast<double>(bars);
  // Labels turn by 60 degrees, so 0.87 is the sine that gives their depth below the axis, as the
  // 0.5 above is the cosine. Changing the angle means changing both.
  const double bottom = slanted ? 24 + labelWidth * 0.87 : 70, height = top + plotH + bottom;
  // The scale includes the tops of the whiskers, so they stay inside the plot.
  double top_value = 0;
  for (size_t i = 0; i < c.values.size(); ++i) {
    top_value = std::max(top_value, c.values[i] + (c.spreads.empty() ? 0 : c.spreads[i]));
  }
  // When every value is zero this avoids dividing by zero and draws flat bars.
  if (top_value <= 0) top_value = 1;
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + Fixed(width, 0) + "' height='" +
                    Fixed(height, 0) + "' role='img'><title>" + Escape(c.title) + "</title>";
  svg += "<text x='10' y='20' class='ct'>" + Escape(c.title) + "</text>";
  for (int tick = 0; tick <= 4; ++tick) {
    // SVG's y grows downwards: tick 0 lies on the baseline at 190 and tick 4 at the top at 30.
    const double y = top + plotH - plotH * tick / 4.0;
    svg += "<line x1='" + Fixed(left, 0) + "' x2='" + Fixed(width - 10, 0) + "' y1='" + Fixed(y, 1) + "' y2='" +
           Fixed(y, 1) + "' class='grid'/>";
    svg += "<text x='" + Fixed(left - 6, 0) + "' y='" + Fixed(y + 4, 1) + "' class='ax' text-anchor='end'>" +
           Fixed(top_value * tick / 4.0, top_value < 10 ? 1 : 0) + c.unit + "</text>";
  }
  for (size_t i = 0; i < c.values.size(); ++i) {
    // The bar fills the middle 70% of its slot, leaving 15% free on either side.
    const double x = left + slot * static_cast<double>(i) + slot * 0.15, w = slot * 0.7;
    const double h = plotH * c.values[i] / top_value, y = top + plotH - h;
    svg += "<rect x='" + Fixed(x, 1) + "' y='" + Fixed(y, 1) + "' width='" + Fixed(w, 1) + "' height='" + Fixed(h, 1) +
           "' fill='" + kPalette[i % std::size(kPalette)] + "'><title>" + Escape(c.labels[i]) + ": " +
           Fixed(c.values[i], 2) + c.unit + "</title></rect>";
    if (!c.spreads.empty() && c.spreads[i] > 0) {
      const double cx = x + w / 2, y1 = top + plotH - plotH * (c.values[i] + c.spreads[i]) / top_value;
      // The lower end stops at the baseline: a mean of 2 with a spread of 5 is drawn from 0 to 7.
      const double y2 = top + plotH - plotH * std::max(0.0, c.values[i] - c.spreads[i]) / top_value;
      svg += "<line x1='" + Fixed(cx, 1) + "' x2='" + Fixed(cx, 1) + "' y1='" + Fixed(y1, 1) + "' y2='" + Fixed(y2, 1) +
             "' class='wh'/>";
    }
    // The same point serves as the text's anchor and as the centre of its rotation, so a slanted
    // label ends just below its bar.
    const std::string lx = Fixed(x + w / 2 + (slanted ? 3 : 0), 1), ly = Fixed(top + plotH + (slanted ? 10 : 16), 1);
    svg += "<text x='" + lx + "' y='" + ly + "' class='ax' text-anchor='" + (slanted ? "end" : "middle") + "'" +
           (slanted ? " transform='rotate(-60 " + lx + " " + ly + ")'" : std::string()) + ">" + Escape(c.labels[i]) +
           "</text>";
  }
  return svg + "</svg>";
}

std::string SvgDeaths(const std::vector<BalanceReport::Summary>& groups) {
  // The set gives each reason one sorted position, and with it the same colour in every group's
  // bar and in the legend.
  std::set<std::string> reasonSet;
  for (const auto& g : groups) {
    for (const auto& [reason, n] : g.deaths) reasonSet.insert(reason);
  }
  const std::vector<std::string> reasons(reasonSet.begin(), reasonSet.end());
  size_t longest = 0;
  for (const auto& g : groups) longest = std::max(longest, g.group.size());
  // Room for the longest group's name left of its bar.
  const double width = 640, rowH = 26, left = std::max(160.0, 6.2 * static_cast<double>(longest) + 16), top = 34;
  const double height = top + rowH * static_cast<double>(groups.size()) + 30;
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + Fixed(width, 0) + "' height='" +
                    Fixed(height, 0) + "' role='img'><title>Death reasons</title>";
  svg += "<text x='10' y='20' class='ct'>How matches were lost (share of all matches)</text>";
  for (size_t gi = 0; gi < groups.size(); ++gi) {
    const auto& g = groups[gi];
    const double y = top + rowH * static_cast<double>(gi);
    svg += "<text x='" + Fixed(left - 8, 0) + "' y='" + Fixed(y + 16, 1) + "' class='ax' text-anchor='end'>" +
           Escape(g.group) + "</text>";
    double x = left;
    for (size_t ri = 0; ri < reasons.size(); ++ri) {
      auto it = g.deaths.find(reasons[ri]);
      if (it == g.deaths.end() || g.matches == 0) continue;
      // Scaled by all matches, not only the lost ones, so a bar's length shows the loss rate. From
      // a left edge of 160 the full length is 460, and 5 losses in 20 matches take 115 of it.
      const double w = (width - left - 20) * it->second / g.matches;
      svg += "<rect x='" + Fixed(x, 1) + "' y='" + Fixed(y + 3, 1) + "' width='" + Fixed(w, 1) + "' height='" +
             Fixed(rowH - 8, 1) + "' fill='" + kPalette[ri % std::size(kPalette)] + "'><title>" + Escape(reasons[ri]) +
             ": " + std::to_string(it->second) + "</title></rect>";
      x += w;
    }
  }
  double lx = left;
  for (size_t ri = 0; ri < reasons.size(); ++ri) {
    const double y = height - 14;
    svg += "<rect x='" + Fixed(lx, 1) + "' y='" + Fixed(y - 9, 1) + "' width='10' height='10' fill='" +
           kPalette[ri % std::size(kPalette)] + "'/><text x='" + Fixed(lx + 14, 1) + "' y='" + Fixed(y, 1) +
           "' class='ax'>" + Escape(reasons[ri]) + "</text>";
    // Advances by an estimate of the text's width, since the real one is not known here: "?" takes
    // 24 + 7 = 31.
    lx += 24 + 7.0 * static_cast<double>(reasons[ri].size());
  }
  if (reasons.empty()) {
    svg += "<text x='" + Fixed(left, 0) + "' y='" + Fixed(height - 14, 0) + "' class='ax'>no match was lost</text>";
  }
  return svg + "</svg>";
}

}  // namespace

// Entering these names in known_ as well keeps a report field of the same name from adding the
// column a second time.
BalanceReport::BalanceReport() : columns_{"balance.stage", "balance.upgrades", "balance.index"} {
  // The command's own columns first, named apart from the report's fields.
  known_.insert(columns_.begin(), columns_.end());
}

// Welford's method: mean and spread are kept up to date without storing the values. count must
// already include this value. Starting from zero, 2 and then 4 give a mean of 3 and an m2 of 2 *
// (4 - 3) = 2. The second factor uses the new mean, so the order of these lines matters.
void BalanceReport::Running::Add(double value, int count) {
  const double delta = value - mean;
  mean += delta / count;
  m2 += delta * (value - mean);
}

// The sample deviation, dividing by count - 1; a single match has no spread and gives 0. For the
// values 2 and 4 it is the square root of 2 / 1, about 1.41.
double BalanceReport::Running::Spread(int count) const {
  return count < 2 ? 0.0 : std::sqrt(m2 / (count - 1));
}

void BalanceReport::Add(const Row& row) {
  std::vector<std::pair<std::string, std::string>> flat;
  Flatten(row.report, "", flat);
  for (const auto& [name, value] : flat) {
    // insert reports true only for a new name, so columns keep the order in which they were first
    // seen and a late field goes to the end.
    if (known_.insert(name).second) columns_.push_back(name);
  }
  // Offers the index a new group would get; a known group keeps the one it has. summaries_ and
  // totals_ grow together, so that index fits both.
  auto [at, fresh] = groups_.emplace(row.group, summaries_.size());
  if (fresh) {
    summaries_.push_back({});
    summaries_.back().group = row.group;
    totals_.push_back({});
  }
  // These references are taken after the push_backs above, which may move the elements.
  Summary& s = summaries_[at->second];
  Totals& t = totals_[at->second];
  const bool clear = row.report.value("result", "") == "clear";
  // Counted before the running totals are fed, because they divide by a count that includes this
  // match.
  ++s.matches;
  t.clears += clear;
  t.eat.Add(Number(row.report, "eatCount"), s.matches);
  t.coins.Add(Number(row.report, "earnedCoin"), s.matches);
  t.level.Add(Number(row.report, "level"), s.matches);
  auto reason = row.report.find("deadReason");
  // A match that was not cleared and names no reason is counted under "?", so the deaths add up to
  // the matches not cleared.
  if (!clear) s.deaths[reason != row.report.end() && reason->is_string() ? reason->get<std::string>() : "?"] += 1;
  // The summary is brought up to date with every row, so Table and Html need no closing step: 3
  // clears in 4 matches stand as 0.75.
  s.clearRate = static_cast<double>(t.clears) / s.matches;
  s.eatMean = t.eat.mean, s.eatSd = t.eat.Spread(s.matches);
  s.coinMean = t.coins.mean, s.coinSd = t.coins.Spread(s.matches);
  s.levelMean = t.level.mean, s.levelSd = t.level.Spread(s.matches);
}

std::string BalanceReport::CsvHeader() const {
  std::string csv;
  for (size_t i = 0; i < columns_.size(); ++i) csv += (i ? "," : "") + CsvField(columns_[i]);
  return csv + "\n";
}

// Cells follow the header's order, not the report's. A column this match lacks comes out empty,
// and a field that no Add has seen is left out, so the row should have been added first.
std::string BalanceReport::CsvLine(const Row& row) const {
  std::vector<std::pair<std::string, std::string>> flat;
  Flatten(row.report, "", flat);
  std::map<std::string, std::string> values(flat.begin(), flat.end());
  // Set after the report's fields, so the command's own values win if a name is shared.
  values["balance.stage"] = std::to_string(row.stage);
  values["balance.upgrades"] = row.setting;
  values["balance.index"] = std::to_string(row.index);
  std::string csv;
  for (size_t i = 0; i < columns_.size(); ++i) csv += (i ? "," : "") + CsvField(values[columns_[i]]);
  return csv + "\n";
}

std::string BalanceReport::Table() const {
  char line[256];
  std::snprintf(line, sizeof line, "%-28s %7s %7s %16s %14s %12s  %s\n", "group", "matches", "clear", "eat count",
                "coins", "level", "lost to");
  std::string out = line;
  for (const Summary& s : summaries_) {
    std::string deaths;
    for (const auto& [reason, n] : s.deaths) deaths += (deaths.empty() ? "" : ", ") + reason + " " + std::to_string(n);
    // The widths must match the header's: 8 + 3 + 5 makes the 16 of the eat count, 7 + 3 + 4 the
    // 14 of the coins and 5 + 3 + 4 the 12 of the level.
    std::snprintf(line, sizeof line, "%-28s %7d %6.1f%% %8.1f ± %5.1f %7.1f ± %4.1f %5.2f ± %4.2f  %s\n",
                  s.group.c_str(), s.matches, s.clearRate * 100, s.eatMean, s.eatSd, s.coinMean, s.coinSd,
                  s.levelMean, s.levelSd, deaths.empty() ? "-" : deaths.c_str());
    out += line;
  }
  return out;
}

std::string BalanceReport::Html(const std::string& title) const {
  std::vector<std::string> labels;
  // The clear rate gets no spreads, so SvgBars draws it without whiskers.
  BarChart clear{"Clear rate", "%", {}, {}, {}}, eat{"Eat count (mean, whiskers: spread)", "", {}, {}, {}},
      coins{"Coins earned (mean, whiskers: spread)", "", {}, {}, {}},
      level{"Level reached (mean, whiskers: spread)", "", {}, {}, {}};
  for (const Summary& s : summaries_) {
    // All four charts get their labels in the same pass, so a group has the same place and colour
    // in each.
    for (BarChart* c : {&clear, &eat, &coins, &level}) c->labels.push_back(s.group);
    clear.values.push_back(s.clearRate * 100);
    eat.values.push_back(s.eatMean), eat.spreads.push_back(s.eatSd);
    coins.values.push_back(s.coinMean), coins.spreads.push_back(s.coinSd);
    level.values.push_back(s.levelMean), level.spreads.push_back(s.levelSd);
  }
  // Styles and charts are written inline, so the page needs no other file. The classes ct, ax,
  // grid and wh are those that SvgBars and SvgDeaths put on their elements, and renaming one means
  // changing both places.
  std::string html = "<!doctype html><html lang='en'><head><meta charset='utf-8'><title>" + Escape(title) +
                     "</title><style>"
                     "body{font-family:DejaVu Sans,Arial,sans-serif;margin:24px;color:#1d1d1f;background:#fafaf7}"
                     "h1{font-size:22px}table{border-collapse:collapse;margin:12px 0 24px}"
                     "th,td{border:1px solid #ccc;padding:4px 10px;text-align:right}th{background:#eee}"
                     "td:first-child,th:first-child{text-align:left}"
                     ".charts{display:flex;flex-wrap:wrap;gap:16px}svg{background:#fff;border:1px solid #ddd}"
                     ".ct{font-size:14px;font-weight:bold}.ax{font-size:11px;fill:#444}"
                     ".grid{stroke:#e5e5e5}.wh{stroke:#111;stroke-width:2}"
                     "</style></head><body><h1>" +
                     Escape(title) + "</h1><table><tr><th>group</th><th>matches</th><th>clear rate</th>"
                     "<th>eat count</th><th>coins</th><th>level</th><th>lost to</th></tr>";
  for (const Summary& s : summaries_) {
    std::string deaths;
    for (const auto& [reason, n] : s.deaths) deaths += (deaths.empty() ? "" : ", ") + reason + " " + std::to_string(n);
    html += "<tr><td>" + Escape(s.group) + "</td><td>" + std::to_string(s.matches) + "</td><td>" +
            Fixed(s.clearRate * 100, 1) + "%</td><td>" + Fixed(s.eatMean, 1) + " ± " + Fixed(s.eatSd, 1) +
            "</td><td>" + Fixed(s.coinMean, 1) + " ± " + Fixed(s.coinSd, 1) + "</td><td>" + Fixed(s.levelMean, 2) +
            " ± " + Fixed(s.levelSd, 2) + "</td><td>" + Escape(deaths.empty() ? "-" : deaths) + "</td></tr>";
  }
  html += "</table><div class='charts'>" + SvgBars(clear) + SvgBars(eat) + SvgBars(coins) + SvgBars(level) +
          SvgDeaths(summaries_) + "</div></body></html>\n";
  return html;
}
