#pragma once
// What the last Find or Replace left for Find Next and the replace panel:
// the main window keeps one of these for its whole life, and the search
// commands continue from it.

#include "search/FastReplacer.h"
#include "textengine/FindOptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vesnor {

// Which files a search covers.
enum class TSearchMode : std::int32_t {
  smThisFile = 0,
  smOpenFiles = 1,
  smProjectFiles = 2,
};

// Invariants: SearchText and ReplaceString are TypedSearch and TypedReplace
// decoded with CR LF line ends; FileIndex <= the number of files it counts;
// InReplacer only while Replacer holds CurrentFile; SearchOptions always
// has foDown.
struct TSearchState {
  // As typed, caret notation and all: what the dialogs offer next time.
  QString TypedSearch;
  QString TypedReplace;
  // Decoded: the text the messages name.
  QString SearchText;
  QString ReplaceString;
  TSearchMode SearchMode = TSearchMode::smThisFile;
  // The next open window (all open files) or project file (all project files) to visit.
  std::int32_t FileIndex = 0;
  bool CaseSensitive = false;
  bool PromptOnReplace = true;
  // The current project file is held by Replacer, not by an editor window.
  bool InReplacer = false;
  TFindOptions SearchOptions = foDown;
  // The project file being searched (full name).
  QString CurrentFile;
  // The project's pages (full names) as listed when the search started.
  QStringList ProjectFiles;
  // The floating Replace / Skip / All / Abort panel is shown.
  bool ReplaceSectionVisible = false;
  // Edits the project files no editor window holds; between commands it
  // holds no file (so an editor's save needs nothing from it).
  TFastReplacer Replacer;

  void CheckInvariants() const;
};

}  // namespace vesnor
