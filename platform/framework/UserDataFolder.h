#pragma once
// The user's data folder of the XDG base directories: where the classes-root store and the
// desktop's MIME types, application entries and icons live for this user.

#include <QString>

namespace platform {

// $XDG_DATA_HOME when it holds an absolute path, else $HOME/.local/share; read at every call,
// so a change of the environment takes effect at once.
QString UserDataFolder();

}  // namespace platform
