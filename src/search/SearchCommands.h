#pragma once
// The Find, Find Next and Replace commands and the buttons of the replace
// panel, over the open editor windows and the project's files on disk. The
// dialogs only collect a request and hand it here; the search state lives
// in the main window between commands.

#include "search/SearchState.h"
#include "search/SearchTexts.h"
#include "textengine/LineEnd.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace vesnor {

class TOpenDocuments;
class TProjectManager;
class TPrompter;
class TSaveBatch;

// What the Find dialog gives.
struct TFindRequest {
  QString Text;  // as typed
  bool CaseSensitive = false;
  TSearchMode Mode = TSearchMode::smThisFile;
  bool FromTop = false;
};

// What the Find and Replace dialog gives.
struct TReplaceRequest {
  QString Text;  // as typed
  QString Replacement;
  TSearchMode Mode = TSearchMode::smThisFile;
  bool FromTop = false;
  bool Prompt = true;
};

enum class TReplaceButton { rbReplace, rbSkip, rbAll, rbAbort };

// How a command ended.
enum class TSearchOutcome {
  soFound,       // an occurrence is selected (and the replace panel shown when it asks)
  soDone,        // the search ran out of occurrences; the closing message was shown
  soCancelled,   // stopped by the user (progress callback, Abort); no closing message
  soNotStarted,  // a multi-file search found nothing to start with (its message shown)
};

// Where a long search stands: the file it is in (full name), which of how
// many files it is, and the bytes of that file done so far.
struct TSearchProgressInfo {
  QString FileName;
  int FileIndex = 0;
  int FileCount = 0;
  std::int64_t Done = 0;
  std::int64_t Size = 0;
};
// Asked between files and while a large file is searched or replaced;
// false cancels. Files already rewritten stay so; a file being replaced
// when it comes is left untouched.
using TSearchProgress = std::function<bool(const TSearchProgressInfo& Where)>;

// What the commands work with besides the state.
struct TSearchServices {
  TPrompter& Prompter;
  TOpenDocuments& Documents;
  TProjectManager* Project = nullptr;          // null: no project loaded
  TTextEncoder Encode;                         // decoded text to document bytes
  TLineEnd DefaultLineEnd = TLineEnd::leCRLF;  // for a file without any line end
  TSearchProgress Progress;
  std::function<void(bool Visible)> OnReplaceSection;  // show or hide the replace panel
};

class TSearchCommands {
 public:
  TSearchCommands(TSearchState& State, TSearchServices Services);
  ~TSearchCommands();
  TSearchCommands(const TSearchCommands&) = delete;
  TSearchCommands& operator=(const TSearchCommands&) = delete;

  // The editor window's Find, Replace and Find Next.
  TSearchOutcome Find(const TFindRequest& Request);
  TSearchOutcome Replace(const TReplaceRequest& Request);
  TSearchOutcome FindNext();
  // The main window's Find and Replace: always all project files.
  TSearchOutcome FindInProject(const TFindRequest& Request);
  TSearchOutcome ReplaceInProject(const TReplaceRequest& Request);
  // A button of the replace panel.
  TSearchOutcome ReplaceSectionClick(TReplaceButton Button);

  // The steps the commands are made of, each as the commands use it.
  void NotFoundMessage();
  bool NextOpenWindow();
  bool NextProjectFile();
  bool EditorFindNext();
  bool EditorReplace();
  bool FindNextOpenFiles();
  // The next match past the active window's, in the next open window or
  // project file as the mode says; false in this-file mode.
  bool FindNextInOtherFiles();
  bool FindNextProjectFiles();
  void ReplaceAllProjectFiles();
  TSearchOutcome FindNextDispatch();

  // The open window holding fileName (the same file, by its exact name or
  // another of its names); -1 when none does.
  int WindowOf(const QString& fileName) const;

 private:
  struct TTexts {
    std::string Search;
    std::string Replace;
  };

  TSearchOutcome Command(const std::function<TSearchOutcome()>& body);
  void TakeTexts(const QString& text, const QString& replacement);
  TTexts TextsFor(TLineEnd lineEnd, TTextEncoding encoding) const;
  TTexts TextsForWindow(int index) const;
  TTexts TextsForReplacer();
  TFindOptions FindOptions() const;
  void ListProjectFiles();
  void StartActiveAtTop();
  bool StartFiles(const QString& failure);
  TSearchOutcome NotStarted() const;
  TSearchOutcome Finish(bool found);
  TSearchOutcome StartFind(const TFindRequest& Request, TSearchMode Mode, const QString& startFailure);
  // How a replace without prompt over the project's files begins: the main
  // window's with the first file (and its message when there is none), the
  // editor window's straight with the loop over them.
  enum class TStart { stFirstFile, stEachFile };
  TSearchOutcome StartReplace(const TReplaceRequest& Request, TSearchMode Mode, const QString& startFailure,
                              TStart start);
  TSearchOutcome ReplaceAndGoOn();
  TSearchOutcome ReplaceEverywhere();
  bool ReplacerFind();
  bool OpenFoundFile();
  void ReplaceInReplacer(TSaveBatch& batch);
  // ReplaceAllProjectFiles, from the file the search stands on when fromCurrent.
  void ReplaceProjectFiles(bool fromCurrent);
  void ShowReplaceSection(bool visible);
  // False once the progress callback has cancelled the command.
  bool Report(std::int64_t done, std::int64_t size);
  bool Report(const TSearchProgressInfo& where);

  TSearchState& State_;
  TSearchServices Services_;
  bool Cancelled_ = false;
  TSaveBatch* Batch_ = nullptr;  // while a replace rewrites files on disk
};

}  // namespace vesnor
