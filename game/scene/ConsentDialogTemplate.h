#pragma once

namespace Orvane::Consent {
class ConsentDialog;
}

/// The look of the consent dialog: a dimmed screen, a panel that explains
/// why we ask, the privacy-policy and accept buttons, and a spinner for the
/// moment the services start.
class ConsentDialogTemplate {
 public:
  /// Builds one dialog (on a canvas above everything else).
  static Orvane::Consent::ConsentDialog* Build();
  /// Makes it the consent manager's template.
  static void Install();
};
