#pragma once

#include <functional>
#include <string>

namespace platform {

/// What the player answered in a yes/no dialog.
enum class DialogChoice { Yes, No, Failed };

/// A yes/no question asked with the system's own dialog.
struct DialogRequest {
  std::string title;
  std::string message;
  std::string yesLabel = "YES";
  std::string noLabel = "NO";
};

/// The platform's native yes/no dialog. The answer comes through the
/// callback on the platform's interface thread, not the game's: a callback
/// only sets flags that the main loop reads on its next frame.
class NativeDialog {
 public:
  using Callback = std::function<void(DialogChoice)>;
  virtual ~NativeDialog() = default;
  /// Shows the dialog; false (and no callback) while another one is showing.
  virtual bool Show(const DialogRequest& request, Callback onChoice) = 0;
  /// True while a dialog waits for an answer.
  virtual bool isShowing() const = 0;

  /// The dialog in use: the desktop one unless a test installed another.
  static NativeDialog& Current();
  /// Installs a dialog (null restores the desktop one). The caller keeps it alive.
  static void SetCurrent(NativeDialog* dialog);
};

}  // namespace platform
