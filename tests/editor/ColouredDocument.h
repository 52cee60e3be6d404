#pragma once
// A document on disk with its line index and HTML colouring, for the
// colouring tests without a widget: the view the index reports to has a
// fixed number of rows, the caret on the first line, and the last line as
// the index sets it. The count has made its first step.

#include "editor/HTMLColouring.h"
#include "editor/LineIndex.h"

#include "../textengine/EngineTestSupport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vesnor::test {

class TFixedIndexHost : public TLineIndexHost {
 public:
  explicit TFixedIndexHost(std::int32_t Rows) : Rows(Rows) {}
  std::int32_t LastLine() const override { return Last; }
  void SetLastLine(std::int32_t Line) override { Last = Line; }
  std::int32_t CaretLine() const override { return 0; }
  std::int32_t LinesPerPage() const override { return 60; }
  std::int32_t VisibleRows() const override { return Rows; }
  void CountRestarted() override {}
  void EstimateCorrected(std::int32_t) override {}

  std::int32_t Last = 0;
  std::int32_t Rows;
};

struct TColouredDocument {
  // MaxWidth: lines wrap at this width (0: they do not).
  TColouredDocument(const std::string& Text, std::int32_t Rows, std::int32_t ExactReach, std::int32_t GuessReach,
                    std::int32_t MaxWidth = 0)
      : Host(Rows), Model(Text) {
    Doc = OpenDocument(Dir, Text, &Canvas);
    if (MaxWidth > 0) Doc->SetMaxWidth(MaxWidth);
    Index = std::make_unique<TLineIndex>(*Doc, Host);
    Colouring = std::make_unique<THTMLColouring>(*Index, ExactReach, GuessReach);
    Index->SetLayer(Colouring.get());
    Index->Reset();
    Index->FormatStep();
  }

  TTempDir Dir;
  TFixedWidthCanvas Canvas;
  std::unique_ptr<TEditStream> Doc;
  TFixedIndexHost Host;
  std::unique_ptr<TLineIndex> Index;
  std::unique_ptr<THTMLColouring> Colouring;
  std::string Model;  // the text as the edits leave it
};

}  // namespace vesnor::test
