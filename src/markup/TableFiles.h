#pragma once
// The table assistant's files: TABLE.INI, which keeps where its window
// stands, and the preview page TABLE.HTM in the system's temporary directory.

#include <QString>
#include <QStringList>

namespace vesnor {

class TPrompter;

// The window's top and left in pixels: section "TableAssistant", keys
// "OFFSETY" and "OFFSETX", 2 each when missing.
struct TTableFormPlace {
  int Top = 2;
  int Left = 2;
  bool operator==(const TTableFormPlace&) const = default;
};

// TABLE.INI in the settings directory.
QString TableIniFileName();
TTableFormPlace ReadTableFormPlace(const QString& fileName);
// Raises EProfileWriteError.
void WriteTableFormPlace(const QString& fileName, const TTableFormPlace& place);

// The system's temporary directory (QDir::tempPath), also when it is named
// ($TMPDIR) but missing.
QString TemporaryDirectory();

// TABLE.HTM in a directory, by default the system's temporary directory.
// Other users may write there too, so the page is written under a fresh
// name and renamed over TABLE.HTM: a link planted under that name is
// replaced, never followed.
class TTablePreviewFile {
 public:
  static constexpr char Name[] = "TABLE.HTM";

  explicit TTablePreviewFile(const QString& directory = TemporaryDirectory());

  const QString& Directory() const { return Directory_; }
  QString FileName() const;

  // When the assistant opens: the directory is made when missing; when it
  // still is not there the user is warned that preview will not work.
  bool Prepare(TPrompter& prompter) const;
  // The lines, each ended by CR LF, as TABLE.HTM; the directory is made
  // when missing. A failure is told (error, OK) and answers false.
  bool Write(const QStringList& lines, TPrompter& prompter) const;

 private:
  QString Directory_;
};

}  // namespace vesnor
