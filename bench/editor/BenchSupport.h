#pragma once
// What the editor benchmarks share: the generated HTML-like files, clocks,
// the process's memory figures, peers run as child processes (time and peak
// memory of each), a prompter that answers nothing, and a control wrapper
// that notes when each paint has finished.

#include "BenchFiles.h"
#include "platform/Prompter.h"

#include <QCoreApplication>
#include <QPaintEvent>

#include <chrono>
#include <cstdint>
#include <string>

namespace vesnor::bench {

using TClock = std::chrono::steady_clock;

inline double MsSince(TClock::time_point T0, TClock::time_point T1 = TClock::now()) {
  return std::chrono::duration<double, std::milli>(T1 - T0).count();
}

// Whether a program is found on PATH.
bool HaveProgram(const std::string& Name);

struct TChildRun {
  double Ms = 0;
  long PeakKiB = 0;  // the child's maximum resident set
  int Status = -1;   // exit code; -1 when it did not exit normally
};
// Runs a shell command line (stdin and stdout on /dev/null) and measures it.
TChildRun RunChild(const std::string& CommandLine);

// Reads a file once so that every reader finds it in the page cache.
void WarmCache(const std::string& Path);

// Writes prompts to stderr and answers as a closed dialog would.
class TBenchPrompter : public TPrompter {
 public:
  TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                          const QString& caption = {}) override;
  QStringList OpenDialog(const TFileDialogRequest& request, bool multiSelect = false) override;
  std::optional<QString> SaveDialog(const TFileDialogRequest& request) override;
  std::optional<QString> SelectDirectory(const QString& caption, const QString& startDir) override;
  std::optional<TColorDialogResult> ColorDialog(const TColorDialogRequest& request) override;
  std::optional<TFontSpec> FontDialog(const TFontSpec& initial) override;
  std::optional<QString> GetString(const TTextRequest& request) override;
  int Prompts = 0;
};

// A control that counts its paints and notes when the last one ended.
template <class TBase>
class TTimedPaint : public TBase {
 public:
  using TBase::TBase;
  int Paints = 0;
  TClock::time_point LastPaintEnd;

  // Processes events until a paint after the count Before has ended (or
  // TimeoutMs passed); returns whether one did.
  bool WaitForPaint(int Before, double TimeoutMs = 60000) {
    const auto T0 = TClock::now();
    while (Paints == Before && MsSince(T0) < TimeoutMs) QCoreApplication::processEvents();
    return Paints != Before;
  }

 protected:
  void paintEvent(QPaintEvent* Event) override {
    TBase::paintEvent(Event);
    LastPaintEnd = TClock::now();
    ++Paints;
  }
};

}  // namespace vesnor::bench
