#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// The tables and pictures of a balance run: the matches as CSV rows, each
/// group's (stage and upgrade setting) clear rate, eat count, coins, level
/// reached and death reasons, as a text table and as a self-contained HTML
/// page with inline SVG charts. Matches are counted in one at a time and not
/// kept: a sweep of millions holds no more than its groups and columns.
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

  BalanceReport();

  /// Counts one match in; matches come in the sweep's order.
  void Add(const Row& row);
  /// The CSV's first line: balance.stage, balance.upgrades, balance.index,
  /// then every field any match added so far had (nested ones as
  /// parent.child), in the order they first came.
  std::string CsvHeader() const;
  /// One match as a CSV line under that header (lists of values joined with
  /// ';', lists of records as their count; a field it lacks is empty).
  std::string CsvLine(const Row& row) const;
  /// The summary as an aligned text table.
  std::string Table() const;
  /// A page that needs nothing but itself: tables and charts.
  std::string Html(const std::string& title) const;
  const std::vector<Summary>& summaries() const { return summaries_; }

 private:
  // Running mean and spread (Welford), so no match's value is kept.
  struct Running {
    double mean = 0, m2 = 0;
    void Add(double value, int count);
    double Spread(int count) const;
  };
  struct Totals {
    int clears = 0;
    Running eat, coins, level;
  };

  std::vector<std::string> columns_;
  std::set<std::string> known_;
  std::vector<Summary> summaries_;
  std::vector<Totals> totals_;
  std::map<std::string, size_t> groups_;  // group -> its place in summaries_
};
