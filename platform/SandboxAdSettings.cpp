/*
 * Reads the ad network's settings from a JSON file over built-in defaults. Load starts from a
 * default object, Read replaces each field it finds in the file, and a last step brings two rates
 * and the advertiser list into the range the network counts on. Bad JSON does not throw: a missing
 * file or member is passed over silently, a malformed one is logged.
 */
#include "platform/SandboxAdSettings.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace platform {
namespace {

template <class T>
void Read(const nlohmann::json& j, const char* name, T& field) {
  auto it = j.find(name);
  if (it == j.end()) return;
  try {
    field = it->get<T>();
  } catch (const nlohmann::json::exception&) {
    engine::Log::Error(std::string("SandboxAdNetwork.json: member ") + name + " has the wrong type; the default is used");
  }
}

}  // namespace

std::string SandboxAdSettings::DefaultPath() {
  return engine::Application::assetsPath() + "/Settings/SandboxAdNetwork.json";
}

SandboxAdSettings SandboxAdSettings::Load(const std::string& path) {
  SandboxAdSettings s;
  std::ifstream in(path);
  if (!in) return s;
  // With exceptions turned off, bad JSON gives a discarded value to test instead.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::Log::Error("The ad network settings " + path + " are not a JSON object; the defaults are used");
    return s;
  }
  Read(j, "sdkInitSeconds", s.sdkInitSeconds);
  Read(j, "loadLatencySeconds", s.loadLatencySeconds);
  Read(j, "fillRate", s.fillRate);
  Read(j, "networkErrorShare", s.networkErrorShare);
  Read(j, "interstitialSeconds", s.interstitialSeconds);
  Read(j, "interstitialSkipSeconds", s.interstitialSkipSeconds);
  Read(j, "rewardedSeconds", s.rewardedSeconds);
  Read(j, "rewardedCloseSeconds", s.rewardedCloseSeconds);
  Read(j, "rewardLabel", s.rewardLabel);
  Read(j, "rewardAmount", s.rewardAmount);
  Read(j, "bannerHeightPoints", s.bannerHeightPoints);
  Read(j, "consentDialogState", s.consentDialogState);
  Read(j, "advertisers", s.advertisers);
  s.fillRate = std::clamp(s.fillRate, 0.0, 1.0);
  s.networkErrorShare = std::clamp(s.networkErrorShare, 0.0, 1.0);
  // The network picks an advertiser by the remainder of the list's size, so an empty list would
  // divide by zero.
  if (s.advertisers.empty()) s.advertisers.push_back("Sandbox");
  return s;
}

}  // namespace platform
