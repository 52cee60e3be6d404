#pragma once
// Open editor windows for the search commands' core tests: each a real
// edit stream (over a real file when it has one) with a caret and a
// selection, searched and replaced the way the editor control does it.

#include "search/OpenDocuments.h"
#include "textengine/EditStream.h"

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace vesnor::test {

struct TFakeDocument {
  QString FileName;
  TLineEnd LineEnd = TLineEnd::leCRLF;
  TEditStream Text;
  std::int32_t Caret = 0;
  std::int32_t SelStart = 0;
  std::int32_t SelEnd = 0;

  std::string Bytes() { return Text.GetText(0, Text.Size()); }
  std::string Selected() { return Text.GetText(SelStart, SelEnd - SelStart); }
  void Select(std::int32_t from, std::int32_t to);
};

class TFakeDocuments : public TOpenDocuments {
 public:
  // A window over the file fileName as it is on disk.
  TFakeDocument& OpenOnDisk(const QString& fileName);
  // A window with text of its own (a new text when fileName is empty).
  TFakeDocument& Add(const QString& fileName, const std::string& text);
  TFakeDocument& operator[](int index) { return *Docs[static_cast<std::size_t>(index)]; }

  int Count() const override { return static_cast<int>(Docs.size()); }
  int Active() const override { return ActiveIndex; }
  QString FileName(int index) const override { return Docs[static_cast<std::size_t>(index)]->FileName; }
  TLineEnd LineEnd(int index) const override { return Docs[static_cast<std::size_t>(index)]->LineEnd; }
  void StartAtTop(int index) override;
  bool Search(int index, const std::string& text, TFindOptions options, const std::string& replacement) override;
  std::int32_t ReplaceAll(int index, const std::string& text, TFindOptions options,
                          const std::string& replacement) override;
  int Open(const QString& fileName) override;

  std::vector<std::unique_ptr<TFakeDocument>> Docs;
  int ActiveIndex = -1;
  QStringList Opened;  // the files Open was asked for, in order
};

}  // namespace vesnor::test
