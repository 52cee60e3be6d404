#pragma once
// The control of every editor window: the memo-like file editor plus the
// HTML-aware text operations the markup commands use (wrapping in tags,
// the body tag, the title, removing tags, lists, inserting a file), with a
// chosen letter case for the tags it writes itself.

#include "editor/EditorAids.h"
#include "editor/HTMLColouring.h"
#include "editor/HTMLTags.h"
#include "editor/MimicMemo.h"
#include "syntax/HTMLTagFinder.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vesnor {

class THTMLEditor : public TMimicMemo {
  Q_OBJECT

 public:
  explicit THTMLEditor(TPrompter& Prompter, QWidget* AOwner = nullptr);
  ~THTMLEditor() override;

  // Colouring, closing tags and indentation: none until the window that
  // holds the control applies its settings.
  const TEditorAids& Aids() const { return FAids; }
  void SetAids(const TEditorAids& Aids);
  THTMLColouring& Colouring() { return FColouring; }
  // The tag whose name holds the caret and the one that matches it, as
  // last marked.
  const std::optional<THTMLTagPair>& MatchedTags() const { return FMatched; }

  std::uint8_t TagCase() const { return FTagCase; }
  void SetTagCase(std::uint8_t V) { FTagCase = V; }

  // The strings go in unchanged; the caller decides their case.
  void WrapSelection(const std::string& OpenTag, const std::string& CloseTag, std::int32_t CaretOffset);
  std::string GetBodyTag();
  void SetBodyTag(const std::string& S);
  bool FindBodyTag(std::string& S, bool Delete, std::int32_t& Pos);
  bool FindTitle(std::string& S, bool Delete, std::int32_t& Pos);
  std::string GetTitle();
  // Options: the find options of the command (the down flag).
  void RemoveTags(std::uint32_t Options);
  void InsertList(bool Ordered);
  void InsertDefinitionList();
  // The file's bytes replace the selection or go in at the caret.
  void InsertFile(const std::string& Name);

 protected:
  void GetKeyHandler(int Index, TKeyHandler& Handler) override;
  void KeyPressed(const QString& Text) override;
  void BufferChanged() override;
  void ColorChanged() override;
  void DoCaretMoved() override;
  void keyPressEvent(QKeyEvent* Event) override;
  void mouseReleaseEvent(QMouseEvent* Event) override;

 private:
  // Enter, keeping the line's indentation when that is on.
  void CmdNewLineIndented();
  // After "</" typed: the open element's name and ">".
  void CloseOpenElement();
  void UpdateMatchingTag();
  TTagTarget Target();
  // Runs one tag operation as one undo step and shows its result: the
  // layout rebuilt from the first change, the caret placed, the selection
  // dropped.
  template <class TOperation>
  void RunTagEdit(TOperation&& Operation);
  template <class TSearch>
  bool RunTagSearch(bool Delete, std::int32_t& Pos, TSearch&& Search);
  void SaveSelection();
  void RestoreSelection();
  void MoveSavedSelection(std::int32_t Pos, std::int32_t Removed);

  std::uint8_t FTagCase = tcUpperCase;
  std::int32_t FSavedSelStart = 0;
  std::int32_t FSavedSelEnd = 0;
  TSelMode FSavedSelMode = smNone;
  bool FSelectionSaved = false;
  TEditorAids FAids = TEditorAids::None();
  THTMLColouring FColouring{Index()};
  std::optional<THTMLTagPair> FMatched;
  std::int32_t FMatchedAt = -1;  // the caret position the marks were found for
};

}  // namespace vesnor
