// Replace-all of TEditStream: the text is searched a stretch at a time and
// each run of nearby hits is replaced by one piece of new text, so the
// chain grows by a bounded number of pieces per stretch however many hits
// it holds.
#include "textengine/EditStream.h"

#include "textengine/SearchChunk.h"
#include "textengine/TextErrors.h"

#include <algorithm>
#include <vector>

namespace vesnor {

namespace {
// The text is searched this many bytes at a time.
constexpr std::int32_t StretchSize = 1 << 20;
// Hits at most this far apart share one piece of new text: copying the
// bytes between them costs less than the two pieces a gap of its own needs.
constexpr std::int32_t MaxSharedGap = 4096;
// A piece stops growing at this size, whatever the replacement's length.
constexpr std::int64_t MaxPieceSize = 1 << 20;
}  // namespace

// One replace-all over a stream. Hits are taken in the order the search
// finds them and applied in that order, so that what is done when it stops
// is always the first hits found.
class TReplaceRun {
 public:
  TReplaceRun(TEditStream& Text, const std::string& S, TFindOptions Options, const std::string& R,
              const TReplaceProgress& Progress, TReplaceAllResult& Result)
      : Text(Text),
        Chunk(S, Options),
        R(R),
        Lr(static_cast<std::int32_t>(R.size())),
        Progress(Progress),
        Result(Result) {}

  void Forward(std::int32_t Pos);
  void Backward(std::int32_t Pos);
  // The shortest occurrence's length.
  std::int32_t MinLength() const { return Chunk.MinLength(); }
  // Why the run stopped short of the text's end, when a limit stopped it:
  // the message, empty for the size limit the text's owner chose.
  const char* Limit() const { return Limit_; }

 private:
  // An occurrence: UTF-8 case folding lets its length differ from the string's.
  struct THit {
    std::int32_t Pos, Length;
    std::int32_t End() const { return Pos + Length; }
  };
  // Hits next to each other in the search's order, replaced by one piece.
  struct TGroup {
    std::int32_t First;  // index of its first hit in Hits
    std::int32_t Count = 1;
    std::int64_t PieceSize;
  };

  bool Room(std::int32_t Length);
  void Add(THit Hit, std::int32_t Gap);
  bool Report(std::int32_t Done);
  void ApplyForward();
  void ApplyBackward();
  void ReplaceGroup(std::int32_t Lo, std::int32_t FirstHit, std::int32_t Count, bool Ascending);
  TEditStream& Text;
  TSearchChunk Chunk;
  const std::string& R;
  const std::int32_t Lr;
  const TReplaceProgress& Progress;
  TReplaceAllResult& Result;
  std::vector<THit> Hits;  // of the current stretch, in the order found
  std::vector<TGroup> Groups;
  std::int64_t StretchPieces = 0;  // bytes of new text the stretch needs
  std::int64_t StretchGrowth = 0;  // how much the stretch's hits grow the text
  std::int32_t Found = 0;
  const char* Limit_ = nullptr;
  std::string Piece;
};

// Whether one more hit still fits the limits of the text and of the buffer
// of inserted text.
bool TReplaceRun::Room(std::int32_t Length) {
  const std::int64_t Grown = Text.Size() + StretchGrowth + (Lr - Length);
  if (Text.MaxTextSize() > 0 && Grown > Text.MaxTextSize()) {
    Limit_ = "";  // a size the owner chose: stop without a message
    return false;
  }
  if (Grown > MaxTextLength) {
    Limit_ = TextMessages::TextOver2GiB;
    return false;
  }
  if (Text.InsertBuffer().End() + StretchPieces + MaxSharedGap + Lr > Text.InsertBuffer().Limit()) {
    Limit_ = TextMessages::InsertBufferOver2GiB;
    return false;
  }
  return true;
}

// Gap: the bytes between Hit and the previous hit of the stretch (-1 for none).
void TReplaceRun::Add(THit Hit, std::int32_t Gap) {
  Hits.push_back(Hit);
  StretchGrowth += Lr - Hit.Length;
  if (Gap >= 0 && Gap <= MaxSharedGap && Groups.back().PieceSize + Gap + Lr <= MaxPieceSize) {
    ++Groups.back().Count;
    Groups.back().PieceSize += Gap + Lr;
    StretchPieces += Gap + Lr;
  } else {
    Groups.push_back({static_cast<std::int32_t>(Hits.size()) - 1, 1, Lr});
    StretchPieces += Lr;
  }
  ++Found;
}

bool TReplaceRun::Report(std::int32_t Done) { return !Progress || Progress(Done, Found); }

void TReplaceRun::Forward(std::int32_t Pos) {
  const std::int32_t From = std::max(Pos, 0);
  const std::int32_t Reach = Chunk.MaxLength() + Chunk.Context();
  std::int32_t Lo = From;
  std::int64_t Shift = 0;  // how far the text from Lo on has moved
  bool GoOn = true;
  while (GoOn && Lo <= Text.Size() - Chunk.MinLength()) {
    const auto Hi = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{Lo} + StretchSize - 1, Text.Size() - Chunk.MinLength()));
    Chunk.Load(Text, Lo - Chunk.Context(),
               static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Hi} + Reach, Text.Size())));
    std::int32_t At = Lo;  // where the search goes on: after the last hit
    bool Before = false;   // whether the last hit leaves a word character before the text after it
    for (THit Hit; GoOn && (Hit.Pos = Chunk.FirstIn(At, Hi, Hit.Length)) >= 0;) {
      if (!(GoOn = Room(Hit.Length))) break;
      // R's last character, or for an empty R the one before the hit.
      Before = Lr > 0 ? Chunk.WordAtEdge(R, true) : Chunk.WordBefore(Hit.Pos);
      Chunk.SetWordBefore(Hit.End(), Before);
      Add(Hit, Hits.empty() ? -1 : Hit.Pos - At);
      At = Hit.End();
      GoOn = Report(static_cast<std::int32_t>(Hit.Pos - Shift - From));
    }
    if (GoOn) GoOn = Report(static_cast<std::int32_t>(Hi + 1 - Shift - From));
    const bool Any = !Hits.empty();
    const auto Delta = static_cast<std::int32_t>(StretchGrowth);
    ApplyForward();
    if (Any) Chunk.SetWordBefore(At + Delta, Before);
    Lo = std::max(Hi + 1, At) + Delta;
    Shift += Delta;
  }
}

void TReplaceRun::Backward(std::int32_t Pos) {
  const std::int32_t From = std::min(Pos, Text.Size() - 1);
  const std::int32_t Reach = Chunk.MaxLength() + Chunk.Context();
  // An occurrence ends at or before Pos, later ones at or before the hit after them.
  auto EndLimit = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Pos} + 1, Text.Size()));
  auto Hi = static_cast<std::int32_t>(
      std::min<std::int64_t>(std::int64_t{Pos} - Chunk.MinLength() + 1, Text.Size() - Chunk.MinLength()));
  bool GoOn = true;
  while (GoOn && Hi >= 0) {
    const std::int32_t Lo = std::max(Hi - StretchSize + 1, 0);
    Chunk.Load(Text, Lo - Chunk.Context(),
               static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{Hi} + Reach, Text.Size())));
    std::int32_t At = Hi;     // the highest start the next hit may have
    std::int32_t Below = -1;  // the lowest hit so far
    for (THit Hit; GoOn && (Hit.Pos = Chunk.LastIn(Lo, At, EndLimit, Hit.Length)) >= 0;) {
      if (!(GoOn = Room(Hit.Length))) break;
      Chunk.SetWordAfter(Hit.Pos, Lr > 0 ? Chunk.WordAtEdge(R, false) : Chunk.WordAt(Hit.End()));
      Add(Hit, Below < 0 ? -1 : Below - Hit.End());
      Below = EndLimit = Hit.Pos;
      At = Hit.Pos - Chunk.MinLength();
      GoOn = Report(From - Hit.Pos);
    }
    if (GoOn) GoOn = Report(From - Lo);
    ApplyBackward();
    Hi = Below < 0 ? Lo - 1 : std::min(Lo - 1, Below - Chunk.MinLength());
  }
}

// Hits ascending: each group goes in at its place moved by the groups before it.
void TReplaceRun::ApplyForward() {
  std::int64_t Delta = 0;
  for (const TGroup& G : Groups) {
    const THit& First = Hits[static_cast<std::size_t>(G.First)];
    const THit& Last = Hits[static_cast<std::size_t>(G.First + G.Count - 1)];
    ReplaceGroup(static_cast<std::int32_t>(First.Pos + Delta), G.First, G.Count, true);
    Delta += G.PieceSize - (Last.End() - First.Pos);
    if (Result.First < 0) Result.First = First.Pos;
    Result.Last = static_cast<std::int32_t>(Last.End() + Delta);
  }
  Hits.clear();
  Groups.clear();
  StretchPieces = 0;
  StretchGrowth = 0;
}

// Hits descending: the text before each group has not moved.
void TReplaceRun::ApplyBackward() {
  for (const TGroup& G : Groups) {
    const std::int32_t Lo = Hits[static_cast<std::size_t>(G.First + G.Count - 1)].Pos;
    ReplaceGroup(Lo, G.First, G.Count, false);
    Result.First = Lo;
    Result.Last = Lo + Lr;
  }
  Hits.clear();
  Groups.clear();
  StretchPieces = 0;
  StretchGrowth = 0;
}

// Replaces the group's span, which now starts at Lo, by R and the bytes
// between its hits; the hits' bytes come from the chunk.
void TReplaceRun::ReplaceGroup(std::int32_t Lo, std::int32_t FirstHit, std::int32_t Count, bool Ascending) {
  Piece.clear();
  for (std::int32_t K = 0; K < Count; ++K) {
    const std::int32_t I = Ascending ? FirstHit + K : FirstHit + Count - 1 - K;
    const THit& Hit = Hits[static_cast<std::size_t>(I)];
    if (K > 0) {
      const std::int32_t Previous = Hits[static_cast<std::size_t>(Ascending ? I - 1 : I + 1)].End();
      Piece.append(Chunk.Raw(Previous), static_cast<std::size_t>(Hit.Pos - Previous));
    }
    Piece += R;
  }
  const THit& First = Hits[static_cast<std::size_t>(Ascending ? FirstHit : FirstHit + Count - 1)];
  const THit& Last = Hits[static_cast<std::size_t>(Ascending ? FirstHit + Count - 1 : FirstHit)];
  Text.ReplaceSpan(Lo, Last.End() - First.Pos, Piece.data(), static_cast<std::int32_t>(Piece.size()));
  Result.Count += Count;
}

void TEditStream::ReplaceAll(std::int32_t Pos, const std::string& S, TFindOptions Options, const std::string& R,
                             const TReplaceProgress& Progress, TReplaceAllResult& Result) {
  Result = {};
  if (static_cast<std::int32_t>(S.size()) > MaxFindLength) throw EFindStringError(TextMessages::FindStringTooLong);
  if (S.empty() || WriteProtected()) return;
  TReplaceRun Run(*this, S, Options, R, Progress, Result);
  if (Run.MinLength() > Size_) return;
  Flush();
  DropCache();
  auto Finish = [&] {
    DropCache();
    if (Result.Count == 0) return;
    UndoList_->CountCurrent();
    SetModified(true);
    DoChange();
  };
  try {
    if (Options & foDown)
      Run.Forward(Pos);
    else
      Run.Backward(Pos);
  } catch (...) {
    Finish();
    throw;
  }
  Finish();
  if (Run.Limit() && *Run.Limit()) throw EMaxText(Run.Limit());
}

void TEditStream::ReplaceSpan(std::int32_t Pos, std::int32_t Count, const char* Text, std::int32_t N) {
  // The piece is stored first: when the buffer is full nothing has changed.
  std::unique_ptr<TStreamSegment> Piece = N > 0 ? InsertBuffer_->Store(Text, N) : nullptr;
  if (RedoList_->Count() > 0) RedoList_->ClearAll();
  UndoList_->NewRecord(Pos, true);
  VirtualStream_->Seek(Pos);
  if (Count > 0) UndoList_->RecordDelete(VirtualStream_->Cut(Count), Pos);
  if (Piece) {
    VirtualStream_->InsertSegment(std::move(Piece));
    UndoList_->RecordInsert(Pos, N);
  }
  Size_ += N - Count;
  AdjustBookmarks(Pos, -Count);
  AdjustBookmarks(Pos, N);
}

void TEditStream::DropCache() {
  CacheStart_ = -1;
  CacheCount_ = 0;
  SetWindow();
  // The next edit starts a record of its own instead of joining one here.
  PendingPos_ = -1;
}

}  // namespace vesnor
