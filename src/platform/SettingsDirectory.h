#pragma once

#include <QString>

namespace vesnor {

// The directory that holds every settings file, ending in "/":
// $VESNOR_HOME when set, else the program's directory when it is writable,
// else $XDG_CONFIG_HOME/vesnor (~/.config/vesnor). Created when missing.
QString SettingsDirectory();

// SettingsDirectory() + "VESNOR.INI".
QString SettingsFileName();

}  // namespace vesnor
