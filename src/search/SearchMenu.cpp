/*
 * Connects the search commands to the command table and runs each of them for one command only. A
 * handler shows its dialog if it has one, activates the editor window it came from, and hands a
 * body to Run. Run builds a TSearchCommands over the open windows, the project and a progress
 * pump, and turns any exception into an error message. The pump updates the path field at most
 * once per Interval, pumps the event queue with a filter that refuses input and turns Escape into
 * a cancel, and puts back the cursor and path field when it is destroyed. TPausingPrompter
 * restores the normal cursor before every dialog it opens.
 */
#include "search/SearchMenu.h"

#include "editor/ChildWindow.h"
#include "editor/CodePage.h"
#include "editor/CommandTable.h"
#include "editor/FrameContext.h"
#include "platform/Prompter.h"
#include "project/RootDir.h"
#include "search/FindForm.h"
#include "search/OpenWindows.h"
#include "search/SearchCommands.h"
#include "search/SearchTexts.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>

#include <exception>

namespace vesnor {

namespace {

// Wall-clock milliseconds, the unit of TSearchProgressPump::Interval.
long long Now() { return QDateTime::currentMSecsSinceEpoch(); }

// The frame's prompter, with the busy cursor put away while a message shows.
class TPausingPrompter : public TPrompter {
 public:
  TPausingPrompter(TPrompter& prompter, TSearchProgressPump& pump) : Prompter_(prompter), Pump_(pump) {}

  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption = {}) override {
    // Only the cursor goes back to normal here; the next progress report sets the busy cursor
    // again through SetBusy.
    Pump_.Pause();
    return Prompter_.MessageDlg(text, type, buttons, caption);
  }
  QStringList OpenDialog(const TFileDialogRequest& request, bool multiSelect = false) override {
    Pump_.Pause();
    return Prompter_.OpenDialog(request, multiSelect);
  }
  std::optional<QString> SaveDialog(const TFileDialogRequest& request) override {
    Pump_.Pause();
    return Prompter_.SaveDialog(request);
  }
  std::optional<QString> SelectDirectory(const QString& caption, const QString& startDir) override {
    Pump_.Pause();
    return Prompter_.SelectDirectory(caption, startDir);
  }
  std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest& request) override {
    Pump_.Pause();
    return Prompter_.ColorDialog(request);
  }
  std::optional<TFontSpec> FontDialog(const TFontSpec& initial) override {
    Pump_.Pause();
    return Prompter_.FontDialog(initial);
  }
  std::optional<QString> GetString(const TTextRequest& request) override {
    Pump_.Pause();
    return Prompter_.GetString(request);
  }

 private:
  TPrompter& Prompter_;
  TSearchProgressPump& Pump_;
};

using TBody = std::function<TSearchOutcome(TSearchCommands&)>;

// One command over the frame's windows and search state. Errors (a file
// that cannot be saved ...) reach the user as a message; files not yet
// visited stay untouched.
void Run(TFrameContext& frame, const TBody& body) {
  // These locals outlive `commands`, which is declared after them and holds references to each.
  // The pump's destructor runs after the command ends, so the cursor and path field are restored
  // even when an exception was caught.
  TOpenWindows windows(frame);
  TSearchProgressPump pump(frame);
  TPausingPrompter prompter(frame.Prompter(), pump);
  TRootDir& project = frame.Project();
  // std::ref is required because the pump cannot be copied. It also makes the progress callback
  // the same pump object the prompter pauses, so both share one busy flag.
  TSearchCommands commands(frame.Search(),
                           {prompter, windows, project.NoProject ? nullptr : &project, DocumentBytes, TLineEnd::leCRLF,
                            std::ref(pump), [&frame](bool visible) { frame.ShowReplaceSection(visible); }});
  try {
    body(commands);
  } catch (const std::exception& e) {
    // The message goes through the pausing prompter, so it shows with the normal cursor. Files the
    // command has not reached yet stay as they were.
    prompter.MessageDlg(QString::fromLocal8Bit(e.what()), TMsgDlgType::mtError, mbOK);
  }
  // Runs after every command, whether it ended normally or by an exception.
  frame.Commands().UpdateStates();
}

// The editor window's command runs on its own window.
void ActivateOwn(TFrameContext& frame, TChildWindow* window) {
  // A null window (project commands, replace panel buttons) leaves the active window as it is.
  if (window && window != frame.ActiveChild()) frame.Activate(*window);
}

void Find1Click(TFrameContext& frame, TChildWindow* window, bool project) {
  TFindRequest request;
  {
    // The form lives only inside this block, so it is destroyed before the search runs and pumps
    // events. Cancelling the dialog returns before anything is activated or run.
    TFindForm form(frame.Search(), project, frame.DialogParent());
    if (form.exec() != QDialog::Accepted) return;
    request = form.Request();
  }
  ActivateOwn(frame, window);
  // Capturing `request` by reference is fine because Run calls the body before it returns.
  Run(frame, [&](TSearchCommands& c) { return project ? c.FindInProject(request) : c.Find(request); });
}

void Replace1Click(TFrameContext& frame, TChildWindow* window, bool project) {
  TReplaceRequest request;
  {
    TReplaceForm form(frame.Search(), project, frame.DialogParent());
    if (form.exec() != QDialog::Accepted) return;
    request = form.Request();
  }
  ActivateOwn(frame, window);
  Run(frame, [&](TSearchCommands& c) { return project ? c.ReplaceInProject(request) : c.Replace(request); });
}

TCommandTable::THandler SectionButton(TReplaceButton button) {
  // The handler ignores the window it is given: the panel's buttons act on the frame's search
  // state, whatever window is active.
  return [button](TFrameContext& frame, TChildWindow*) {
    Run(frame, [button](TSearchCommands& c) { return c.ReplaceSectionClick(button); });
  };
}

}  // namespace

void ProjectFind1Click(TFrameContext& frame) { Find1Click(frame, nullptr, true); }

void ProjectReplace1Click(TFrameContext& frame) { Replace1Click(frame, nullptr, true); }

void InstallSearchCommands(TCommandTable& table) {
  using enum TCommand;
  table.SetHandler(cmFind, [](TFrameContext& frame, TChildWindow* window) { Find1Click(frame, window, false); });
  table.SetHandler(cmReplace, [](TFrameContext& frame, TChildWindow* window) { Replace1Click(frame, window, false); });
  // Find Next opens no dialog. It continues from the frame's search state in the handler's own
  // window.
  table.SetHandler(cmFindNext, [](TFrameContext& frame, TChildWindow* window) {
    ActivateOwn(frame, window);
    Run(frame, [](TSearchCommands& c) { return c.FindNext(); });
  });
  table.SetHandler(cmReplaceSectionReplace, SectionButton(TReplaceButton::rbReplace));
  table.SetHandler(cmReplaceSectionSkip, SectionButton(TReplaceButton::rbSkip));
  table.SetHandler(cmReplaceSectionAll, SectionButton(TReplaceButton::rbAll));
  table.SetHandler(cmReplaceSectionAbort, SectionButton(TReplaceButton::rbAbort));
}

// ------------------------------------------------------------ progress

// While the queue is pumped: Escape asks to stop, other keys and mouse
// buttons are refused, a quit request stops the search and is passed on.
class TSearchProgressPump::TAbortFilter : public QObject {
 public:
  bool Abort = false;
  bool Quit = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Quit:
        // The quit is swallowed here and reposted after pumping (see operator()), so it takes
        // effect once the search has stopped.
        Abort = Quit = true;
        return true;
      case QEvent::KeyPress:
        // Every key press is refused; only Escape also asks to stop.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) Abort = true;
        return true;
      case QEvent::KeyRelease:
      case QEvent::ShortcutOverride:
      case QEvent::Shortcut:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        // Everything else passes through, such as paint events, so the windows stay painted.
        return false;
    }
  }
};

// LastReport_ starts at construction, so nothing shows until Interval has passed. For example,
// built at t=1000, a call at 1030 only returns true, while a call at 1060 updates the status.
TSearchProgressPump::TSearchProgressPump(TFrameContext& frame) : Frame_(frame), LastReport_(Now()) {}

TSearchProgressPump::~TSearchProgressPump() {
  SetBusy(false);
  // The path field is restored only if a report ever overwrote it.
  if (!Shown_) return;
  // The path panel belongs to the active window again.
  if (TChildWindow* active = Frame_.ActiveChild())
    active->Activated();
  else
    Frame_.Status().SetStatusText(TStatusField::sfPathName, QString());
}

bool TSearchProgressPump::operator()(const TSearchProgressInfo& where) {
  // A cancel sticks: later calls return false at once without pumping again. A reposted quit
  // therefore stays queued for the main event loop.
  if (Cancelled_) return false;
  const long long now = Now();
  if (now - LastReport_ < Interval) return true;
  LastReport_ = now;
  SetBusy(true);
  Shown_ = true;
  Frame_.Status().SetStatusText(
      TStatusField::sfPathName,
      searchtexts::Progress(where.FileName, where.FileIndex, where.FileCount, where.Done, where.Size));
  TAbortFilter filter;
  // The filter is installed only while the queue is pumped, so normal input works again as soon as
  // this returns.
  qApp->installEventFilter(&filter);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  qApp->removeEventFilter(&filter);
  // Reposting puts the swallowed quit back into the queue for the main event loop.
  if (filter.Quit) QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
  Cancelled_ = filter.Abort;
  return !Cancelled_;
}

void TSearchProgressPump::Pause() { SetBusy(false); }

void TSearchProgressPump::SetBusy(bool busy) {
  // The flag keeps setOverrideCursor and restoreOverrideCursor paired, one restore for each set,
  // however often Pause or the destructor calls this.
  if (busy == Busy_) return;
  Busy_ = busy;
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

}  // namespace vesnor
