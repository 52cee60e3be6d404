#pragma once
// The tag library's files in the settings directory.

#include "platform/SettingsDirectory.h"

#include <QString>

namespace vesnor {

// The tree of menus and tags; a save keeps the previous one as "USER.BAK".
inline QString UserTagFileName() { return SettingsDirectory() + QStringLiteral("USER.INI"); }
// The places of the tag manager and the tag editor.
inline QString TagWindowsFileName() { return SettingsDirectory() + QStringLiteral("TAGSMAN.INI"); }

}  // namespace vesnor
