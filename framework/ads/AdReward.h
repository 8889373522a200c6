#pragma once

#include <string>

namespace Orvane::Ads {

/// What a rewarded video pays, as the network reports it.
class AdReward {
 public:
  AdReward(std::string label, float amount) : label_(std::move(label)), amount_(amount) {}
  /// The reward's name.
  const std::string& Label() const { return label_; }
  void SetLabel(std::string label) { label_ = std::move(label); }
  /// How much of it.
  float Amount() const { return amount_; }
  void SetAmount(float amount) { amount_ = amount; }

 private:
  std::string label_;
  float amount_;
};

}  // namespace Orvane::Ads
