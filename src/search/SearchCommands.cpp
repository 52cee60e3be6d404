/*
 * Runs the find and replace commands over the active window, all open windows or all project
 * files. Every public command runs through Command, which clears the cancel flag and lets the
 * replacer go afterwards. StartFind and StartReplace store texts and options in State_, take the
 * first file with StartFiles and search with FindNextDispatch. NextOpenWindow and NextProjectFile
 * advance State_.FileIndex, kept in State_ so a later Find Next goes on from there. A project file
 * without a window is searched on disk by State_.Replacer and opened on a hit, or rewritten
 * through a save batch when replacing all without prompts.
 */
#include "search/SearchCommands.h"

#include "markup/CaretNotation.h"
#include "platform/ByteText.h"
#include "platform/Prompter.h"
#include "platform/SaveBatch.h"
#include "project/ProjectFileList.h"
#include "project/ProjectManager.h"
#include "search/OpenDocuments.h"
#include "textengine/LinesBuffer.h"
#include "textengine/TextErrors.h"

#include <sys/stat.h>

#include <optional>

namespace vesnor {

namespace {

std::string FileBytes(const QString& fileName) { return FileSystemName(fileName).toStdString(); }

// Device and inode identify a file whatever name reaches it; nullopt for an empty name or a failed
// stat.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const QString& fileName) {
  struct stat st {};
  if (fileName.isEmpty() || ::stat(FileBytes(fileName).c_str(), &st) != 0) return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

// Puts the search options back as they were when the step began.
class TOptionsKept {
 public:
  // Copies the options on construction and writes the copy back on destruction, however the scope
  // is left, exceptions included.
  explicit TOptionsKept(TFindOptions& options) : Options_(options), Saved_(options) {}
  ~TOptionsKept() { Options_ = Saved_; }
  TOptionsKept(const TOptionsKept&) = delete;
  TOptionsKept& operator=(const TOptionsKept&) = delete;

 private:
  TFindOptions& Options_;
  const TFindOptions Saved_;
};

}  // namespace

TSearchCommands::TSearchCommands(TSearchState& State, TSearchServices Services)
    : State_(State), Services_(std::move(Services)) {
  State_.Replacer.SetOnSearchStatus(
      [this](std::int32_t done, bool& cancelled) { cancelled = !Report(done, State_.Replacer.Size()); });
}

TSearchCommands::~TSearchCommands() { State_.Replacer.SetOnSearchStatus({}); }

// ------------------------------------------------------------- commands

TSearchOutcome TSearchCommands::Find(const TFindRequest& Request) {
  return Command([&] {
    if (Request.Mode == TSearchMode::smThisFile && Request.FromTop) StartActiveAtTop();
    return StartFind(Request, Request.Mode, searchtexts::StartFailed);
  });
}

TSearchOutcome TSearchCommands::FindInProject(const TFindRequest& Request) {
  return Command([&] { return StartFind(Request, TSearchMode::smProjectFiles, searchtexts::ProjectEmpty); });
}

TSearchOutcome TSearchCommands::Replace(const TReplaceRequest& Request) {
  return Command([&] {
    if (Request.Mode == TSearchMode::smThisFile && Request.FromTop) StartActiveAtTop();
    // stEachFile makes a project replace without prompts list the files and take each one from
    // NextProjectFile; stFirstFile lets StartFiles take the first file and report an empty
    // project.
    return StartReplace(Request, Request.Mode, searchtexts::StartFailed, TStart::stEachFile);
  });
}

TSearchOutcome TSearchCommands::ReplaceInProject(const TReplaceRequest& Request) {
  return Command([&] {
    return StartReplace(Request, TSearchMode::smProjectFiles, searchtexts::ProjectEmpty, TStart::stFirstFile);
  });
}

TSearchOutcome TSearchCommands::FindNext() {
  return Command([&] { return FindNextDispatch(); });
}

TSearchOutcome TSearchCommands::ReplaceSectionClick(TReplaceButton Button) {
  return Command([&] {
    switch (Button) {
      case TReplaceButton::rbReplace:
        return ReplaceAndGoOn();
      case TReplaceButton::rbSkip: {
        const TOptionsKept kept(State_.SearchOptions);
        // Skip searches on without replacing, since foReplace would replace the selected
        // occurrence first; the kept copy restores the bit when the block ends, after the search.
        State_.SearchOptions &= ~foReplace;
        return FindNextDispatch();
      }
      case TReplaceButton::rbAll:
        return ReplaceEverywhere();
      case TReplaceButton::rbAbort:
        break;
    }
    ShowReplaceSection(false);
    return TSearchOutcome::soCancelled;
  });
}

// --------------------------------------------------------------- steps

void TSearchCommands::NotFoundMessage() {
  Services_.Prompter.MessageDlg(searchtexts::NotFound(State_.SearchText, State_.SearchMode), TMsgDlgType::mtInformation,
                                mbOK);
  if (State_.ReplaceSectionVisible) ShowReplaceSection(false);
}

// The open windows themselves are visited, each once, whether they belong
// to the project or not.
bool TSearchCommands::NextOpenWindow() {
  TOpenDocuments& docs = Services_.Documents;
  if (State_.FileIndex < 0 || State_.FileIndex >= docs.Count()) return false;
  // Post-increment: window is the one visited and FileIndex is one past it. With three windows and
  // FileIndex 0, window 0 is visited and reported as 1 of 3; the next call takes window 1.
  const int window = State_.FileIndex++;
  if (!Report({docs.FileName(window), window + 1, docs.Count(), 0, 0})) return false;
  docs.StartAtTop(window);
  return true;
}

bool TSearchCommands::NextProjectFile() {
  const auto count = static_cast<std::int32_t>(State_.ProjectFiles.size());
  while (State_.FileIndex >= 0 && State_.FileIndex < count) {
    State_.CurrentFile = State_.ProjectFiles[State_.FileIndex++];
    // FileIndex is already one past this file, so the progress shows the file's 1-based number.
    if (!Report(0, 0)) return false;
    // With a project, its CheckFile decides; without one, any existing path that is not a
    // directory counts.
    const bool exists = Services_.Project ? Services_.Project->CheckFile(State_.CurrentFile)
                                          : PathExists(State_.CurrentFile) && !IsDirectory(State_.CurrentFile);
    if (!exists) {
      Services_.Prompter.MessageDlg(searchtexts::FileGone(State_.CurrentFile), TMsgDlgType::mtInformation, mbOK);
      continue;
    }
    State_.InReplacer = false;
    // A file open in a window is searched in that window, so its unsaved text is what is searched
    // and any change stays undoable there.
    if (const int window = WindowOf(State_.CurrentFile); window >= 0) {
      State_.Replacer.Close();
      Services_.Documents.StartAtTop(window);
    } else {
      // A file listed twice is read again only once its first rewrite has its name.
      if (Batch_ && Batch_->Holds(FileBytes(State_.CurrentFile))) Batch_->Commit();
      State_.Replacer.SetFileName(FileBytes(State_.CurrentFile));
      State_.InReplacer = true;
    }
    return true;
  }
  // At the end FileIndex stays at the count, so later calls return false at once until a command
  // sets it back to 0.
  State_.CurrentFile.clear();
  State_.InReplacer = false;
  State_.Replacer.Close();
  return false;
}

bool TSearchCommands::EditorFindNext() {
  const int window = Services_.Documents.Active();
  if (window < 0) return false;
  const TTexts texts = TextsForWindow(window);
  // Only foReplaceAll is dropped: after a Replace command foReplace stays set, so Find Next
  // replaces a selected occurrence before searching on.
  return Services_.Documents.Search(window, texts.Search, State_.SearchOptions & ~foReplaceAll, texts.Replace);
}

bool TSearchCommands::EditorReplace() {
  const int window = Services_.Documents.Active();
  if (window < 0) return false;
  const TTexts texts = TextsForWindow(window);
  // Without the replace-all bit this is one replacement of the selection, returning whether a next
  // occurrence was found; with it, every occurrence from the caret is replaced and the result is
  // true whatever the count.
  if (!(State_.SearchOptions & foReplaceAll))
    return Services_.Documents.Search(window, texts.Search, State_.SearchOptions, texts.Replace);
  Services_.Documents.ReplaceAll(window, texts.Search, FindOptions(), texts.Replace);
  return true;
}

bool TSearchCommands::FindNextOpenFiles() {
  // The active window first, from its caret, then each further window from its top, until a hit,
  // the end of the list or a cancel.
  bool found = EditorFindNext();
  while (!found && NextOpenWindow()) found = EditorFindNext();
  return found;
}

bool TSearchCommands::FindNextProjectFiles() {
  // A file on disk is searched by the replacer and opened in a window only on a hit, where the
  // occurrence is then selected; otherwise the window itself is searched.
  auto search = [this] { return State_.InReplacer ? ReplacerFind() && OpenFoundFile() : EditorFindNext(); };
  bool found = search();
  while (!found && NextProjectFile()) found = search();
  return found;
}

void TSearchCommands::ReplaceAllProjectFiles() { ReplaceProjectFiles(false); }

// The files rewritten on disk share their flushes (a batch of saves); the
// closing message comes only once all of them are on the disk. A failure
// or a cancel keeps the files done before it.
void TSearchCommands::ReplaceProjectFiles(bool fromCurrent) {
  // Batch_ points at this local batch only during this call; TForget clears it on every exit,
  // exceptions included, and NextProjectFile commits through it when a file comes up again.
  TSaveBatch batch;
  Batch_ = &batch;
  struct TForget {
    TSaveBatch*& Batch;
    ~TForget() { Batch = nullptr; }
  } forget{Batch_};
  try {
    // With fromCurrent, the file StartFiles already took is handled first; otherwise
    // NextProjectFile takes the first one. The loop ends when it returns false, at the list's end
    // or on a cancel.
    for (bool more = fromCurrent || NextProjectFile(); more; more = NextProjectFile()) {
      if (State_.InReplacer) {
        ReplaceInReplacer(batch);
      } else if (const int window = Services_.Documents.Active(); window >= 0) {
        const TTexts texts = TextsForWindow(window);
        Services_.Documents.ReplaceAll(window, texts.Search, FindOptions(), texts.Replace);
      }
    }
  } catch (...) {
    try {
      // Files already saved into the batch still get their names before the exception goes on.
      batch.Commit();
    } catch (const ESaveError&) {
      // The first failure is the one the user hears of.
    }
    throw;
  }
  batch.Commit();
  if (!Cancelled_) NotFoundMessage();
}

TSearchOutcome TSearchCommands::FindNextDispatch() {
  return Finish(State_.SearchMode == TSearchMode::smThisFile ? EditorFindNext() : FindNextInOtherFiles());
}

bool TSearchCommands::FindNextInOtherFiles() {
  switch (State_.SearchMode) {
    case TSearchMode::smThisFile:
      return false;
    case TSearchMode::smOpenFiles:
      return FindNextOpenFiles();
    case TSearchMode::smProjectFiles:
      return FindNextProjectFiles();
  }
  return false;
}

int TSearchCommands::WindowOf(const QString& fileName) const {
  const TOpenDocuments& docs = Services_.Documents;
  for (int i = 0; i < docs.Count(); ++i)
    if (!docs.FileName(i).isEmpty() && docs.FileName(i) == fileName) return i;
  // Another name of the same file (a link, a second hard link): the window
  // holds the text that a rewrite on disk would take from under it.
  if (docs.Count() == 0) return -1;
  const auto identity = FileIdentity(fileName);
  if (!identity) return -1;
  for (int i = 0; i < docs.Count(); ++i)
    if (FileIdentity(docs.FileName(i)) == identity) return i;
  return -1;
}

// ------------------------------------------------------------- helpers

// Between commands the replacer holds no file, also after a failure: an
// occurrence found on disk is shown in a window, so nothing is left there
// for the next command, and an editor may save the file meanwhile.
TSearchOutcome TSearchCommands::Command(const std::function<TSearchOutcome()>& body) {
  struct TLetGo {
    TSearchState& State;
    ~TLetGo() {
      State.InReplacer = false;
      State.Replacer.Close();
    }
  } letGo{State_};
  // Cleared for each command, so a cancel in the last one does not stop this one.
  Cancelled_ = false;
  return body();
}

void TSearchCommands::TakeTexts(const QString& text, const QString& replacement) {
  State_.TypedSearch = text;
  // SearchText and ReplaceString are decoded with CRLF; the bytes searched in each document come
  // from TextsFor with that document's line end.
  State_.SearchText = Decode(text, TLineEnd::leCRLF);
  State_.TypedReplace = replacement;
  State_.ReplaceString = Decode(replacement, TLineEnd::leCRLF);
}

TSearchCommands::TTexts TSearchCommands::TextsFor(TLineEnd lineEnd, TTextEncoding encoding) const {
  // A UTF-8 document is searched for the UTF-8 bytes of the texts.
  const auto encode = [&](const QString& text) {
    return encoding == TTextEncoding::teUTF8 ? EncodeText(text, encoding) : Services_.Encode(text);
  };
  // Decoded anew with the document's line end, so "^p" becomes that line end before encoding.
  TTexts texts{encode(Decode(State_.TypedSearch, lineEnd)), encode(Decode(State_.TypedReplace, lineEnd))};
  // Refused before any file is searched or changed.
  if (static_cast<std::int32_t>(texts.Search.size()) > TLinesBuffer::MaxFindLength)
    throw EFindStringError(TextMessages::FindStringTooLong);
  return texts;
}

TSearchCommands::TTexts TSearchCommands::TextsForWindow(int index) const {
  return TextsFor(Services_.Documents.LineEnd(index), Services_.Documents.Encoding(index));
}

// The file's line end is looked up only when a text holds "^p".
TSearchCommands::TTexts TSearchCommands::TextsForReplacer() {
  const TTextEncoding encoding = State_.Replacer.Encoding();
  TTexts texts = TextsFor(TLineEnd::leCRLF, encoding);
  const TTexts lf = TextsFor(TLineEnd::leLF, encoding);
  // When CRLF and LF decoding give the same bytes, the texts hold no line end and the file's does
  // not matter: "abc" returns here, while "a^pb" differs and the file's first line end is read,
  // with Services_.DefaultLineEnd passed along.
  if (texts.Search == lf.Search && texts.Replace == lf.Replace) return texts;
  return TextsFor(State_.Replacer.FirstLineEnd(Services_.DefaultLineEnd), encoding);
}

TFindOptions TSearchCommands::FindOptions() const {
  return State_.SearchOptions & (foDown | foMatchCase | foWholeWord);
}

void TSearchCommands::ListProjectFiles() {
  State_.ProjectFiles.clear();
  // Without a project the list stays empty, NextProjectFile returns false and StartFiles shows its
  // failure message.
  if (!Services_.Project) return;
  for (const QString& rel : ProjectPages(*Services_.Project)) State_.ProjectFiles << Services_.Project->FullPath(rel);
}

void TSearchCommands::StartActiveAtTop() {
  if (const int window = Services_.Documents.Active(); window >= 0) Services_.Documents.StartAtTop(window);
}

bool TSearchCommands::StartFiles(const QString& failure) {
  bool started = true;
  switch (State_.SearchMode) {
    case TSearchMode::smThisFile:
      break;
    case TSearchMode::smOpenFiles:
      started = NextOpenWindow();
      break;
    case TSearchMode::smProjectFiles:
      ListProjectFiles();
      started = NextProjectFile();
      break;
  }
  if (!started && !Cancelled_) Services_.Prompter.MessageDlg(failure, TMsgDlgType::mtError, mbOK);
  return started;
}

TSearchOutcome TSearchCommands::NotStarted() const {
  return Cancelled_ ? TSearchOutcome::soCancelled : TSearchOutcome::soNotStarted;
}

TSearchOutcome TSearchCommands::Finish(bool found) {
  if (found) return TSearchOutcome::soFound;
  if (Cancelled_) return TSearchOutcome::soCancelled;
  NotFoundMessage();
  return TSearchOutcome::soDone;
}

TSearchOutcome TSearchCommands::StartFind(const TFindRequest& Request, TSearchMode Mode, const QString& startFailure) {
  TakeTexts(Request.Text, State_.TypedReplace);
  State_.CaseSensitive = Request.CaseSensitive;
  State_.SearchMode = Mode;
  State_.SearchOptions = State_.CaseSensitive ? foDown | foMatchCase : TFindOptions{foDown};
  State_.FileIndex = 0;
  if (!StartFiles(startFailure)) return NotStarted();
  return FindNextDispatch();
}

// Replacing always matches case.
TSearchOutcome TSearchCommands::StartReplace(const TReplaceRequest& Request, TSearchMode Mode,
                                             const QString& startFailure, TStart start) {
  State_.SearchMode = Mode;
  TakeTexts(Request.Text, Request.Replacement);
  State_.PromptOnReplace = Request.Prompt;
  State_.FileIndex = 0;
  State_.SearchOptions = foDown | foMatchCase | foReplace;
  // With prompts, only the first occurrence is found and the replace section shown;
  // ReplaceSectionClick does the rest.
  if (State_.PromptOnReplace) {
    if (!StartFiles(startFailure)) return NotStarted();
    const TSearchOutcome outcome = FindNextDispatch();
    if (outcome == TSearchOutcome::soFound) ShowReplaceSection(true);
    return outcome;
  }
  if (State_.SearchMode == TSearchMode::smProjectFiles) {
    if (start == TStart::stFirstFile) {
      if (!StartFiles(startFailure)) return NotStarted();
    } else {
      ListProjectFiles();
    }
    ReplaceProjectFiles(start == TStart::stFirstFile);
    return Cancelled_ ? TSearchOutcome::soCancelled : TSearchOutcome::soDone;
  }
  if (!StartFiles(startFailure)) return NotStarted();
  return ReplaceEverywhere();
}

TSearchOutcome TSearchCommands::ReplaceAndGoOn() {
  State_.SearchOptions &= ~foReplaceAll;
  if (EditorReplace()) return TSearchOutcome::soFound;
  // No further occurrence in this window: move on to the next open window or project file; in
  // this-file mode that ends with the not-found message.
  return Finish(FindNextInOtherFiles());
}

TSearchOutcome TSearchCommands::ReplaceEverywhere() {
  {
    // The replace-all bit ends with the command, or Find Next would replace.
    const TOptionsKept kept(State_.SearchOptions);
    State_.SearchOptions |= foReplaceAll;
    EditorReplace();
    if (State_.SearchMode == TSearchMode::smOpenFiles) {
      for (;;) {
        // The bit is off for the search, so FindNextOpenFiles only selects the next occurrence in
        // a later window; then every occurrence there is replaced from it.
        State_.SearchOptions &= ~foReplaceAll;
        if (Cancelled_ || !FindNextOpenFiles()) break;
        State_.SearchOptions |= foReplaceAll;
        EditorReplace();
      }
    }
    if (State_.SearchMode == TSearchMode::smProjectFiles) {
      ReplaceAllProjectFiles();
      return Cancelled_ ? TSearchOutcome::soCancelled : TSearchOutcome::soDone;
    }
  }
  return Finish(false);
}

bool TSearchCommands::ReplacerFind() {
  if (State_.Replacer.FileName().empty()) return false;
  const TTexts texts = TextsForReplacer();
  std::int32_t pos = 0;
  return State_.Replacer.Find(pos, texts.Search, FindOptions());
}

// The occurrence found on disk is shown in an editor window of its own,
// where the user goes on; the replacer lets go of the file first.
bool TSearchCommands::OpenFoundFile() {
  TOpenDocuments& docs = Services_.Documents;
  State_.InReplacer = false;
  State_.Replacer.Close();
  // A file that cannot be opened counts as not found, and the walk moves on to the next file.
  const int window = docs.Open(State_.CurrentFile);
  if (window < 0) return false;
  docs.StartAtTop(window);
  const TTexts texts = TextsForWindow(window);
  // The window's own search selects the occurrence, with the texts in the window's line end and
  // encoding.
  return docs.Search(window, texts.Search, FindOptions(), texts.Replace);
}

// A file without the string is not rewritten; a file whose replacing was
// cancelled is left as it was.
void TSearchCommands::ReplaceInReplacer(TSaveBatch& batch) {
  TFastReplacer& replacer = State_.Replacer;
  const TTexts texts = TextsForReplacer();
  std::int32_t pos = 0;
  // pos, as Find leaves it, is where ReplaceAll starts.
  if (replacer.Find(pos, texts.Search, FindOptions())) {
    const std::int32_t size = replacer.Size();
    replacer.ReplaceAll(pos, texts.Search, FindOptions(), texts.Replace,
                        [this, size](std::int32_t done, std::int32_t) { return Report(done, size); });
    if (!Cancelled_) replacer.Save(batch);
  }
  State_.InReplacer = false;
  replacer.Close();  // a file not saved here stays as it was
}

void TSearchCommands::ShowReplaceSection(bool visible) {
  State_.ReplaceSectionVisible = visible;
  if (Services_.OnReplaceSection) Services_.OnReplaceSection(visible);
}

bool TSearchCommands::Report(std::int64_t done, std::int64_t size) {
  // Position in the project list: FileIndex, one past the current file, and the list's size.
  return Report({State_.CurrentFile, State_.FileIndex, static_cast<int>(State_.ProjectFiles.size()), done, size});
}

bool TSearchCommands::Report(const TSearchProgressInfo& where) {
  // Once Cancelled_ is set, Progress is not called again and every Report returns false until
  // Command clears it.
  if (!Cancelled_ && Services_.Progress && !Services_.Progress(where)) Cancelled_ = true;
  return !Cancelled_;
}

}  // namespace vesnor
