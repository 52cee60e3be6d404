#pragma once
// The open editor windows as the search commands see them, over the frame
// context: numbered in the order the frame lists them, each searched and
// changed by its own window.

#include "search/OpenDocuments.h"

namespace vesnor {

class TChildWindow;
class TFrameContext;

class TOpenWindows : public TOpenDocuments {
 public:
  explicit TOpenWindows(TFrameContext& frame) : Frame_(frame) {}

  int Count() const override;
  int Active() const override;
  QString FileName(int index) const override;
  TLineEnd LineEnd(int index) const override;
  TTextEncoding Encoding(int index) const override;
  void StartAtTop(int index) override;
  bool Search(int index, const std::string& text, TFindOptions options, const std::string& replacement) override;
  std::int32_t ReplaceAll(int index, const std::string& text, TFindOptions options,
                          const std::string& replacement) override;
  int Open(const QString& fileName) override;

 private:
  // The window numbered index; EInternalError for a number out of range.
  TChildWindow& Window(int index) const;
  int IndexOf(const TChildWindow* window) const;

  TFrameContext& Frame_;
};

}  // namespace vesnor
