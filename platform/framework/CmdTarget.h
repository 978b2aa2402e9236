#pragma once
// Command targets and their message maps. Each class that answers commands keeps a static
// table of {command id, &Class::Handler} entries and {update id, &Class::OnUpdateX} entries,
// and looks in it from DispatchToMap before its base class does. OnCmdMsg is where a target
// passes a command on to others (a view to its document, a frame to its view and to the
// application).

#include <variant>
#include <vector>

#include "CmdUI.h"

namespace platform {

enum class CmdCode {
  Command,   // run the command's handler
  UpdateUI,  // run the update handler with the CmdUI
  Probe,     // only say whether a command handler exists, running nothing
};

class CmdTarget {
 public:
  virtual ~CmdTarget() = default;

  // Offers a command, an update request or a probe; true when a handler took it.
  virtual bool OnCmdMsg(CommandId id, CmdCode code, CmdUI* ui) {
    return DispatchToMap(id, code, ui);
  }

 protected:
  // Looks in this object's own message maps, most derived class first.
  virtual bool DispatchToMap(CommandId, CmdCode, CmdUI*) { return false; }
};

// The message map of class T: commands (handlers with or without the command id, for single
// ids or ranges) and update handlers.
template <class T>
struct MessageMap {
  struct Command {
    CommandId first;
    CommandId last;
    std::variant<void (T::*)(), void (T::*)(CommandId)> handler;

    Command(CommandId id, void (T::*h)()) : first(id), last(id), handler(h) {}
    Command(CommandId id, void (T::*h)(CommandId)) : first(id), last(id), handler(h) {}
    Command(CommandId from, CommandId to, void (T::*h)(CommandId))
        : first(from), last(to), handler(h) {}
  };
  struct Update {
    CommandId first;
    CommandId last;
    void (T::*handler)(CmdUI&);

    Update(CommandId id, void (T::*h)(CmdUI&)) : first(id), last(id), handler(h) {}
    Update(CommandId from, CommandId to, void (T::*h)(CmdUI&))
        : first(from), last(to), handler(h) {}
  };

  std::vector<Command> commands;
  std::vector<Update> updates;

  bool Dispatch(T* target, CommandId id, CmdCode code, CmdUI* ui) const {
    if (code == CmdCode::UpdateUI) {
      for (const Update& entry : updates) {
        if (id < entry.first || id > entry.last) continue;
        (target->*entry.handler)(*ui);
        return true;
      }
      return false;
    }
    for (const Command& entry : commands) {
      if (id < entry.first || id > entry.last) continue;
      if (code == CmdCode::Probe) return true;
      if (auto plain = std::get_if<void (T::*)()>(&entry.handler))
        (target->**plain)();
      else
        (target->*std::get<void (T::*)(CommandId)>(entry.handler))(id);
      return true;
    }
    return false;
  }
};

}  // namespace platform
