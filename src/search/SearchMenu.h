#pragma once
// The search commands as the menus, the toolbar and the keys run them: Find,
// Find Next and Replace of the editor window, the main window's Find and
// Replace over the whole project, and the replace panel's four buttons.
// Each command builds its TSearchCommands over the frame's open windows and
// search state; a run over many files shows its progress in the status
// panel, keeps the windows painted and stops at the cancel key (Escape).

namespace vesnor {

class TCommandTable;
class TFrameContext;
struct TSearchProgressInfo;

// Gives the editor window's search rows and the replace panel's buttons
// their handlers.
void InstallSearchCommands(TCommandTable& table);
// The main window's Find and Replace, over all project files.
void ProjectFind1Click(TFrameContext& frame);
void ProjectReplace1Click(TFrameContext& frame);

// Reports progress at most every 50 ms: the status panel's path field shows
// where the search is, the busy cursor shows, waiting events are handled
// (input refused, Escape cancelling). Until the first report nothing
// changes, so short searches show nothing.
class TSearchProgressPump {
 public:
  explicit TSearchProgressPump(TFrameContext& frame);
  ~TSearchProgressPump();
  TSearchProgressPump(const TSearchProgressPump&) = delete;
  TSearchProgressPump& operator=(const TSearchProgressPump&) = delete;

  // False once the user has cancelled.
  bool operator()(const TSearchProgressInfo& where);
  // Before a message box: the normal cursor again until the next report.
  void Pause();
  // Milliseconds between two reports.
  static constexpr int Interval = 50;

 private:
  class TAbortFilter;
  void SetBusy(bool busy);

  TFrameContext& Frame_;
  long long LastReport_ = 0;
  bool Busy_ = false;
  bool Shown_ = false;
  bool Cancelled_ = false;
};

}  // namespace vesnor
