#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "apps/chompcity/AtomicLineWriter.h"
#include "apps/chompcity/BalanceJobs.h"
#include "apps/chompcity/BalanceReport.h"
#include "apps/chompcity/CommandLine.h"

/// The folder a balance run writes, fed one match at a time in the sweep's
/// order, whether the matches were just played or come from shard folders:
///   balance.jsonl  every match's report (or why it failed), one line each
///   balance.csv    a row a match;  balance.html  the tables and charts
///   balance.json   what the folder holds: the sweep, the shard, the count;
///                  written last, so its presence means the folder is whole.
/// The same matches in the same order give the same files, byte for byte.
class BalanceOutput {
 public:
  static constexpr const char* RowsFile = "balance.jsonl";
  static constexpr const char* CsvFile = "balance.csv";
  static constexpr const char* HtmlFile = "balance.html";
  static constexpr const char* ManifestFile = "balance.json";
  /// The longest line a rows file may have (a report is about 1 KB).
  static constexpr size_t MaxRowLine = 1 << 20;

  BalanceOutput(const CommandLineOptions& sweep, std::ostream& err);

  /// Makes the folder and starts the rows file; false (with a line on the
  /// error stream) when it cannot.
  bool Open();
  /// One match: its report, or none and why.
  void Add(const BalanceJobs::Job& job, const nlohmann::ordered_json* report, const std::string& failure);
  /// Writes the CSV, the HTML and the manifest and prints the table; 0 when
  /// everything was written and no match failed, else 1.
  int Finish(std::ostream& out, const std::string& timing);

  /// The manifest's description of a sweep (what must agree for shards to join).
  static nlohmann::ordered_json SweepJson(const CommandLineOptions& options);
  /// The sweep a manifest describes; nothing when it is not one.
  static std::optional<CommandLineOptions> SweepFrom(const nlohmann::ordered_json& sweep);
  /// Parses one line of outside JSON with a bound on its nesting; throws on damage.
  static nlohmann::ordered_json ParseLine(const std::string& line);

  /// The build that played the matches, as the manifest names it (this one
  /// unless a merge says which build played its shards).
  void SetProgram(std::string program) { program_ = std::move(program); }
  uint64_t added() const { return added_; }
  int failed() const { return failed_; }

 private:
  bool WriteCsv();

  CommandLineOptions sweep_;
  BalanceJobs jobs_;
  std::ostream& err_;
  std::unique_ptr<AtomicLineWriter> rows_;
  BalanceReport report_;
  uint64_t added_ = 0;
  int failed_ = 0;
  std::string program_ = CommandLine::VersionLine();
};
