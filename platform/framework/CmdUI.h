#pragma once
// An update request for one command's user interface (a menu item, a toolbar button or a
// status pane). Handlers say what the item should look like; whoever asked applies it.

#include <QString>
#include <optional>

#include "Resources.h"

namespace platform {

class CmdUI {
 public:
  explicit CmdUI(CommandId id) : id_(id) {}

  CommandId Id() const { return id_; }

  void Enable(bool on = true) {
    enabled_ = on;
    handled_ = true;
  }
  void SetCheck(bool checked = true) {
    checked_ = checked;
    handled_ = true;
  }
  void SetText(const QString& text) {
    text_ = text;
    handled_ = true;
  }
  // Shows or hides the item: the recent-file list uses it for the entries it does not fill.
  void SetVisible(bool visible) {
    visible_ = visible;
    handled_ = true;
  }

  // Whether some handler answered the request.
  bool Handled() const { return handled_; }
  const std::optional<bool>& Enabled() const { return enabled_; }
  const std::optional<bool>& Checked() const { return checked_; }
  const std::optional<QString>& Text() const { return text_; }
  const std::optional<bool>& Visible() const { return visible_; }

 private:
  CommandId id_;
  bool handled_ = false;
  std::optional<bool> enabled_;
  std::optional<bool> checked_;
  std::optional<QString> text_;
  std::optional<bool> visible_;
};

}  // namespace platform
