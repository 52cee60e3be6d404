#pragma once
// The open editor windows as the search commands see them. The main window
// implements it over its windows; each window searches and changes its own
// document with its editor's find and replace, so what changes there is
// undoable there and stays unsaved.

#include "editor/TextEncoding.h"
#include "textengine/FindOptions.h"
#include "textengine/LineEnd.h"

#include <QString>

#include <cstdint>
#include <string>

namespace vesnor {

// Windows are numbered from 0 in the order the frame keeps them; a number
// stays valid until a window opens or closes.
class TOpenDocuments {
 public:
  virtual ~TOpenDocuments() = default;

  virtual int Count() const = 0;
  // The active window's number; -1 when none is open.
  virtual int Active() const = 0;
  // The document's full file name exactly as opened; empty for a new text.
  virtual QString FileName(int index) const = 0;
  // The line end the document uses (what "^p" stands for in it).
  virtual TLineEnd LineEnd(int index) const = 0;
  // How its bytes are read (what the search texts become in it).
  virtual TTextEncoding Encoding(int) const { return TTextEncoding::teWindows1252; }

  // Activates the window, removes its selection and puts the caret at the
  // start of the text.
  virtual void StartAtTop(int index) = 0;
  // Searches text (exact bytes, not decoded again) from the caret in the
  // direction of options and selects the occurrence found. With foReplace,
  // a selection whose bytes are exactly text is first replaced by
  // replacement (the caret after it). Returns whether an occurrence was
  // found (after a replacement: the next one).
  virtual bool Search(int index, const std::string& text, TFindOptions options, const std::string& replacement) = 0;
  // Replaces every occurrence of text from the caret (from the selection's
  // start when there is one) as one undo step; returns how many.
  virtual std::int32_t ReplaceAll(int index, const std::string& text, TFindOptions options,
                                  const std::string& replacement) = 0;
  // Opens fileName in a new editor window and shows it; its number, or -1
  // when it could not be opened.
  virtual int Open(const QString& fileName) = 0;
};

}  // namespace vesnor
