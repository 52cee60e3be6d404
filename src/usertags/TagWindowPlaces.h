#pragma once
// Where the tag manager and the tag editor stand on the screen, in pixels,
// kept in TAGSMAN.INI: section "TagViewer" for the manager, "TagEditor" for
// the editor, each key with its default when missing.

#include <QString>

namespace vesnor {

struct TTagViewerPlace {
  int Top = 100;
  int Left = 1;
  int Height = 260;
  int Width = 180;
  bool operator==(const TTagViewerPlace&) const = default;
};

struct TTagEditorPlace {
  int Top = 1;
  int Left = 300;
  bool operator==(const TTagEditorPlace&) const = default;
};

struct TTagWindowPlaces {
  TTagViewerPlace Viewer;
  TTagEditorPlace Editor;
  bool operator==(const TTagWindowPlaces&) const = default;
};

TTagWindowPlaces ReadTagWindowPlaces(const QString& fileName);
// All six values, in one write. Raises EProfileWriteError.
void WriteTagWindowPlaces(const QString& fileName, const TTagWindowPlaces& places);

}  // namespace vesnor
