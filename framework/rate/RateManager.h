#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "framework/core/SettingsObject.h"
#include "framework/rate/RateData.h"
#include "framework/rate/RateDialog.h"
#include "framework/user/SerialTimeSpan.h"

namespace Orvane::Store::Rate {

/// Asks for a store rating after a good moment: four or five stars open the
/// store page, one to three a mail to our feedback address. Leaving the
/// dialog asks again 12 hours later; a player who rated is never asked again.
class RateManager : public SettingsObject<RateManager> {
 public:
  /// The stored record's preference key.
  static constexpr const char* RateDataKey = "RateData";
  static constexpr int DefaultAppStoreId = 0;
  /// Makes the dialog (the game supplies its look).
  using DialogTemplate = std::function<RateDialog*()>;
  /// The template used when an instance has none of its own; the game installs its look here at start-up.
  static DialogTemplate& DefaultDialogTemplate() {
    static DialogTemplate made;
    return made;
  }

  DialogTemplate rateDialogPrefab;
  std::string titleLabelText = "Like our game?";
  SerialTimeSpan intervalOnPostponed = SerialTimeSpan::CreateFromTotalHours(12);
  SerialTimeSpan intervalOnRefused = SerialTimeSpan::OneYear();
  int appStoreId = DefaultAppStoreId;
  std::string rateLabelText = "Rate now";
  std::string refuseLabelText = "No, thanks";
  std::string postponeLabelText = "Remind me later";
  /// Where feedback mails go; made from the build's template at Init.
  std::string emailAdress;

  void ReadSettings(SettingsReader& reader);
  /// Loads the record and sets the feedback address; once.
  void Init() override;
  int CountToShow() const { return data.CountToShow; }
  int RateScore() const { return data.RateScore; }
  RateState State() const { return data.State; }
  /// Shows the dialog when the record allows it now; true when it showed.
  bool ShowRateDialog();
  /// The dialog, made from the template on first use; null without a template.
  RateDialog* GetDialog();
  /// Opens the store page.
  void OpenReviewPage();
  /// Opens a new mail to the feedback address.
  void OpenMailer(const std::string& subject, const std::string& body);
  /// Stores the score; a good one opens the store page, a poor one the feedback mail.
  void Rate(int score);
  /// Asks again after intervalOnPostponed; sends no event.
  void Postpone();
  /// Stores a state and score (a score above 0 is also sent to analytics).
  void SetState(RateState state, int score = 0);
  /// False (with an error) while appStoreId is not set.
  bool IsValid();
  void LoadData();
  void SaveData();
  /// Deletes the record and starts a new one.
  void ResetData();
  /// The store page address.
  static std::string ReviewPageUrl();

 private:
  friend class SettingsObject<RateManager>;
  RateManager() = default;
  bool Allows(const SerialTimeSpan& interval) const;

  RateData data;
  engine::Ref<RateDialog> dialog;
};

}  // namespace Orvane::Store::Rate
