#pragma once
// The one directory that holds every settings file (VESNOR.INI, P<n>.INI,
// USER.INI, TAGSMAN.INI, TABLE.INI), in this order of choice:
// 1. $VESNOR_HOME when set;
// 2. the program's directory when the program runs from its build tree or
//    from a folder that already holds a VESNOR.INI (a copy of its own);
// 3. $XDG_CONFIG_HOME/vesnor, or ~/.config/vesnor when that variable is unset
//    or not an absolute path.
// An installed program never writes beside itself, also when run as root.

#include <QString>

namespace vesnor {

// What the choice depends on.
struct TSettingsPlaces {
  QString Home;        // $VESNOR_HOME
  QString ProgramDir;  // the program's directory
  QString ConfigHome;  // $XDG_CONFIG_HOME
  QString UserHome;    // the user's home directory
};

TSettingsPlaces CurrentSettingsPlaces();

// The directory chosen for the given places, ending in "/". Touches nothing.
QString ChooseSettingsDirectory(const TSettingsPlaces& places);

// The directory for this program, ending in "/". Created when missing; a
// directory created here is the owner's alone, as it will hold passwords.
QString SettingsDirectory();

// SettingsDirectory() + "VESNOR.INI".
QString SettingsFileName();

}  // namespace vesnor
