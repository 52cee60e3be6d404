/*
 * Moves the places of the tag viewer and the tag editor between a profile file and
 * TTagWindowPlaces. Reading passes each member's default as the fallback for its key, and writing
 * sets all six keys before one save.
 */
#include "usertags/TagWindowPlaces.h"

#include "platform/ProfileFile.h"

namespace vesnor {

namespace {

constexpr char kTagViewer[] = "TagViewer";
constexpr char kTagEditor[] = "TagEditor";
constexpr char kOffsetY[] = "OFFSETY";
constexpr char kOffsetX[] = "OFFSETX";
constexpr char kHeight[] = "Height";
constexpr char kWidth[] = "Width";

}  // namespace

TTagWindowPlaces ReadTagWindowPlaces(const QString& fileName) {
  const TProfileDocument file(fileName);
  // This default-built value supplies every fallback, so the defaults are stated once, in the
  // header's member initializers.
  const TTagWindowPlaces d;
  TTagWindowPlaces p;
  p.Viewer.Top = file.ReadInteger(kTagViewer, kOffsetY, d.Viewer.Top);
  p.Viewer.Left = file.ReadInteger(kTagViewer, kOffsetX, d.Viewer.Left);
  p.Viewer.Height = file.ReadInteger(kTagViewer, kHeight, d.Viewer.Height);
  p.Viewer.Width = file.ReadInteger(kTagViewer, kWidth, d.Viewer.Width);
  // The editor keeps only its two offsets; no size of it is read or written.
  p.Editor.Top = file.ReadInteger(kTagEditor, kOffsetY, d.Editor.Top);
  p.Editor.Left = file.ReadInteger(kTagEditor, kOffsetX, d.Editor.Left);
  return p;
}

void WriteTagWindowPlaces(const QString& fileName, const TTagWindowPlaces& p) {
  TProfileDocument file(fileName);
  file.WriteInteger(kTagViewer, kOffsetY, p.Viewer.Top);
  file.WriteInteger(kTagViewer, kOffsetX, p.Viewer.Left);
  file.WriteInteger(kTagViewer, kHeight, p.Viewer.Height);
  file.WriteInteger(kTagViewer, kWidth, p.Viewer.Width);
  file.WriteInteger(kTagEditor, kOffsetY, p.Editor.Top);
  file.WriteInteger(kTagEditor, kOffsetX, p.Editor.Left);
  // Save is called once, after all six keys are set in the document.
  file.Save();
}

}  // namespace vesnor
