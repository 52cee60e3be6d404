/*
 * Adapts the frame's child windows to the numbered interface of the search commands. Each call
 * turns a number into a window by its place in a fresh copy of Frame_.Children() and forwards the
 * call to that window. IndexOf maps a window back, giving -1 for null or for a window not listed.
 * Numbers thus follow the frame's order at the moment of each call.
 */
#include "search/OpenWindows.h"

#include "editor/ChildWindow.h"
#include "editor/FrameContext.h"
#include "textengine/TextErrors.h"

#include <algorithm>
#include <string>

namespace vesnor {

int TOpenWindows::Count() const { return int(Frame_.Children().size()); }

int TOpenWindows::Active() const { return IndexOf(Frame_.ActiveChild()); }

QString TOpenWindows::FileName(int index) const { return Window(index).FileName(); }

TLineEnd TOpenWindows::LineEnd(int index) const { return Window(index).LineEnd(); }

TTextEncoding TOpenWindows::Encoding(int index) const { return Window(index).Encoding(); }

void TOpenWindows::StartAtTop(int index) {
  TChildWindow& window = Window(index);
  // Activated first, so Active() then returns this window and the search commands' next editor
  // search runs in it.
  Frame_.Activate(window);
  window.StartAtTop();
}

bool TOpenWindows::Search(int index, const std::string& text, TFindOptions options, const std::string& replacement) {
  return Window(index).Search(text, options, replacement);
}

std::int32_t TOpenWindows::ReplaceAll(int index, const std::string& text, TFindOptions options,
                                      const std::string& replacement) {
  return Window(index).ReplaceAll(text, options, replacement);
}

int TOpenWindows::Open(const QString& fileName) { return IndexOf(Frame_.OpenWindow(fileName)); }

TChildWindow& TOpenWindows::Window(int index) const {
  const std::vector<TChildWindow*> windows = Frame_.Children();
  // A negative number, or one at or past the count, raises instead of reaching an element.
  if (index < 0 || index >= int(windows.size()))
    throw EInternalError("No editor window number " + std::to_string(index));
  return *windows[std::size_t(index)];
}

int TOpenWindows::IndexOf(const TChildWindow* window) const {
  if (!window) return -1;
  const std::vector<TChildWindow*> windows = Frame_.Children();
  const auto it = std::find(windows.begin(), windows.end(), window);
  return it == windows.end() ? -1 : int(it - windows.begin());
}

}  // namespace vesnor
