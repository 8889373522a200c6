#pragma once

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// The tables and pictures of a balance run: the matches as CSV rows, each
/// group's (stage and upgrade setting) clear rate, eat count, coins, level
/// reached and death reasons, as a text table and as a self-contained HTML
/// page with inline SVG charts.
class BalanceReport {
 public:
  /// One match: its group's label, its stage and its report.
  struct Row {
    std::string group;  // e.g. "stage 2, upgrades 3,2,1"
    int stage = 0;
    std::string setting;
    int index = 0;
    nlohmann::ordered_json report;
  };
  /// What one group came to.
  struct Summary {
    std::string group;
    int matches = 0;
    double clearRate = 0;
    double eatMean = 0, eatSd = 0;
    double coinMean = 0, coinSd = 0;
    double levelMean = 0, levelSd = 0;
    std::map<std::string, int> deaths;  // dead reason -> matches lost to it
  };

  explicit BalanceReport(std::vector<Row> rows);

  /// Every match as a row: its stage, setting and index (balance.stage,
  /// balance.upgrades, balance.index), then the report's
  /// fields (nested ones as parent.child, lists of values joined with ';',
  /// lists of records as their count).
  std::string Csv() const;
  /// The summary as an aligned text table.
  std::string Table() const;
  /// A page that needs nothing but itself: tables and charts.
  std::string Html(const std::string& title) const;
  const std::vector<Summary>& summaries() const { return summaries_; }

 private:
  void Summarise();

  std::vector<Row> rows_;
  std::vector<Summary> summaries_;
};
