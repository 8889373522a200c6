/*
 * Decides when the rate prompt may appear and acts on the answer. Init loads the stored record,
 * ShowRateDialog checks its state and age before showing the dialog, and the dialog reports back
 * through Rate or SetState. Each of those stamps the time and saves, and that stamp is what the
 * next ShowRateDialog measures its interval from. Init has to run first, or the decision rests on
 * a fresh record and mails have no address.
 */
#include "framework/rate/RateManager.h"

#include "BuildSettings.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/analytics/DefaultEventKeys.h"
#include "framework/storage/EncryptedPrefs.h"
#include "platform/HttpClient.h"
#include "platform/UrlOpener.h"

namespace Orvane::Store::Rate {
namespace {
using Prefs = IOUtility::EncryptedPrefs;

// Replaces the first match only; text without a match comes back unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}
}  // namespace

void RateManager::ReadSettings(SettingsReader& reader) {
  reader.Field("titleLabelText", titleLabelText);
  reader.Object("intervalOnPostponed", intervalOnPostponed);
  reader.Object("intervalOnRefused", intervalOnRefused);
  reader.Field("appStoreId", appStoreId);
  reader.Field("rateLabelText", rateLabelText);
  reader.Field("refuseLabelText", refuseLabelText);
  reader.Field("postponeLabelText", postponeLabelText);
}

void RateManager::Init() {
  if (IsInitialized()) return;
  SetIsInitialized(true);
  LoadData();
  emailAdress = Replace(build_settings::kFeedbackAddress, "{0}", engine::Application::identifier());
}

// True once the whole interval has passed, the exact moment included: with 12 hours, a change 13
// hours ago allows the prompt and one 11 hours ago does not. A device clock set back before the
// stored time gives a negative span and also refuses.
bool RateManager::Allows(const SerialTimeSpan& interval) const {
  const platform::TimeSpan since = platform::LocalDateTime::Now() - data.ChangedStateDateTime();
  return interval.CompareTo(since) <= 0;
}

// Showing the dialog does not touch the record; the interval restarts only when an answer or a
// postponement is stored.
bool RateManager::ShowRateDialog() {
  switch (data.State) {
    case RateState::Unrated:
      if (!Allows(intervalOnPostponed)) return false;
      break;
    case RateState::Rated:
      return false;
    case RateState::Refusal:
      if (!Allows(intervalOnRefused)) return false;
      break;
  }
  RateDialog* d = GetDialog();
  if (!d) return false;
  d->Show(titleLabelText);
  return true;
}

RateDialog* RateManager::GetDialog() {
  // The instance's own template wins over the shared default. The dialog made is kept and reused,
  // and when a template returns null the next call tries again.
  const DialogTemplate& make = rateDialogPrefab ? rateDialogPrefab : DefaultDialogTemplate();
  if (!dialog && make) dialog = make();
  return dialog.Get();
}

// Built from the application identifier, not from appStoreId; the market scheme is the one
// Android's Play Store handles.
std::string RateManager::ReviewPageUrl() { return std::string("market://details?id=") + engine::Application::identifier(); }

void RateManager::OpenReviewPage() { platform::UrlOpener::Current().Open(ReviewPageUrl()); }

void RateManager::OpenMailer(const std::string& subject, const std::string& body) {
  // Mail programs read the query as a URL: spaces, brackets and the like must be escaped or the text is cut.
  using platform::HttpClient;
  platform::UrlOpener::Current().Open("mailto:" + emailAdress + "?subject=" + HttpClient::EscapeQueryComponent(subject) +
                                      "&body=" + HttpClient::EscapeQueryComponent(body));
}

// The answer is saved before another app is opened, so it is already stored if the player does not
// return. A 3 leads to the mail and a 4 to the store page, but both are recorded as Rated and end
// further prompts.
void RateManager::Rate(int score) {
  SetState(RateState::Rated, score);
  if (score < 4) {
    OpenMailer(engine::Application::productName() + "(" + engine::Application::version() + ") Feedback",
               "Please tell us what you didn't like: ");
  } else {
    OpenReviewPage();
  }
}

// Leaves the same record as SetState with Unrated and score 0.
void RateManager::Postpone() {
  data.State = RateState::Unrated;
  data.RateScore = 0;
  data.CountToShow += 1;
  data.SetChangedStateDateTime(platform::LocalDateTime::Now());
  SaveData();
}

// Every call adds to CountToShow and restamps the time, even when the state stays the same, so a
// repeated postponement restarts its interval.
void RateManager::SetState(RateState state, int score) {
  data.State = state;
  data.RateScore = score;
  data.CountToShow += 1;
  data.SetChangedStateDateTime(platform::LocalDateTime::Now());
  if (score > 0) Analytics::AnalyticsManager::Instance().SendEvent(Analytics::DefaultEventKeys::PostRateScoreKey(), score);
  SaveData();
}

bool RateManager::IsValid() {
  if (appStoreId != 0) return true;
  engine::Log::Error("You must set a vaild App ID in AppStore.");
  return false;
}

// Without a stored record a fresh one is used: unrated with the earliest date, so the first prompt
// is not delayed by an interval.
void RateManager::LoadData() { data = Prefs::LoadEncryptedObject<RateData>(RateDataKey).value_or(RateData{}); }

void RateManager::SaveData() {
  Prefs::SetEncryptedObject(RateDataKey, data);
  Prefs::Save();
}

void RateManager::ResetData() {
  Prefs::DeleteEncryptedKey(RateDataKey);
  // The copy in memory is replaced too, otherwise the next SaveData would write the old record
  // back.
  data = RateData{};
}

}  // namespace Orvane::Store::Rate
