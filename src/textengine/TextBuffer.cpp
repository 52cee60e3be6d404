/*
 * Handles the buffer's bookmarks, its modified flag and byte reads on top of GetCharPtr's window.
 * A bookmark's handle is its index, and -1 marks a deleted slot. All reads go through ReadBuffer,
 * and the line-break tests look at single bytes with ByteAt.
 */
#include "textengine/TextBuffer.h"

#include "textengine/TextErrors.h"

#include <algorithm>
#include <cstring>

namespace vesnor {

void TTextBuffer::SetModified(bool Value) {
  // Nothing happens when editing is not allowed or the flag already has this value, so OnModified
  // fires only on a real change.
  if (!CanEdit() || Value == Modified_) return;
  Modified_ = Value;
  DoModified();
}

void TTextBuffer::DoChange() {
  if (OnChange) OnChange(*this);
}

void TTextBuffer::DoModified() {
  if (OnModified) OnModified(*this);
}

void TTextBuffer::Clear() {
  if (!KeepBookmarks_) Bookmarks.clear();
}

std::int32_t TTextBuffer::AddBookmark(std::int32_t Pos) {
  Bookmarks.push_back(Pos);
  return static_cast<std::int32_t>(Bookmarks.size()) - 1;
}

std::int32_t TTextBuffer::GetBookmark(std::int32_t Handle) const {
  if (Handle < 0 || Handle >= BookmarkCount()) return -1;
  return Bookmarks[static_cast<std::size_t>(Handle)];
}

void TTextBuffer::DeleteBookmark(std::int32_t Handle) {
  if (Handle < 0 || Handle >= BookmarkCount()) throw EBookmarkError(TextMessages::InvalidBookmark);
  // Setting -1 instead of erasing keeps the other handles' indexes valid; trailing -1 slots are
  // then dropped, so those handles can be issued again.
  Bookmarks[static_cast<std::size_t>(Handle)] = -1;
  while (!Bookmarks.empty() && Bookmarks.back() == -1) Bookmarks.pop_back();
}

void TTextBuffer::AdjustBookmarks(std::int32_t Pos, std::int32_t Delta) {
  // Deleted slots hold -1, so they stay untouched for any Pos of 0 or more.
  for (auto& B : Bookmarks)
    if (B >= Pos) B += Delta;
}

std::int32_t TTextBuffer::ReadBuffer(char* Dest, std::int32_t Pos, std::int32_t Count) {
  std::int32_t Total = 0;
  if (Pos < 0) return 0;
  while (Count > 0 && Pos < Size_) {
    const char* P = GetCharPtr(Pos);
    // Each pass copies at most the bytes from P through WindowEnd_ inclusive, and an N of 0 or
    // less ends the loop.
    const auto N = static_cast<std::int32_t>(std::min<std::ptrdiff_t>(Count, WindowEnd_ - P + 1));
    if (N <= 0) break;
    std::memcpy(Dest + Total, P, static_cast<std::size_t>(N));
    Total += N;
    Pos += N;
    Count -= N;
  }
  return Total;
}

std::int32_t TTextBuffer::ReadToHandle(std::vector<char>& Handle, std::int32_t Pos, std::int32_t Count) {
  Handle.assign(static_cast<std::size_t>(std::max(Count, 0)) + 1, '\0');
  const std::int32_t N = ReadBuffer(Handle.data(), Pos, Count);
  // The vector ends N + 1 bytes long with a closing zero, even when fewer than Count bytes were
  // read.
  Handle.resize(static_cast<std::size_t>(N) + 1);
  Handle[static_cast<std::size_t>(N)] = '\0';
  return N;
}

std::string TTextBuffer::GetText(std::int32_t Pos, std::int32_t Count) {
  std::string S(static_cast<std::size_t>(std::max(Count, 0)), '\0');
  S.resize(static_cast<std::size_t>(ReadBuffer(S.data(), Pos, Count)));
  return S;
}

void TTextBuffer::InsertString(const std::string& S, std::int32_t Pos) {
  Insert(S.data(), Pos, static_cast<std::int32_t>(S.size()));
}

void TTextBuffer::InsertBlanks(std::int32_t Pos, std::int32_t Count) {
  if (Count <= 0) return;
  const std::string Blanks(static_cast<std::size_t>(Count), ' ');
  Insert(Blanks.data(), Pos, Count);
}

bool TTextBuffer::IsLineBreakAt(std::int32_t Pos) {
  if (Pos < 0 || Pos >= Size_) return false;
  const unsigned char B = ByteAt(Pos);
  if (B == '\n') return true;
  return B == '\r' && Pos + 1 < Size_ && ByteAt(Pos + 1) == '\n';
}

bool TTextBuffer::IsFormFeedAt(std::int32_t Pos) { return Pos >= 0 && Pos < Size_ && ByteAt(Pos) == '\f'; }

std::int32_t TTextBuffer::LineBreakBefore(std::int32_t Pos) {
  if (Pos - 1 < 1 || Pos - 1 >= Size_) return Pos;
  const unsigned char B = ByteAt(Pos - 1);
  if (B != '\n' && B != '\f') return Pos;
  // Example: for text ab\r\n and Pos 4, byte 3 is \n and byte 2 is \r, so the result is 1, the
  // last byte before the break.
  return ByteAt(Pos - 2) == '\r' ? Pos - 3 : Pos - 2;
}

}  // namespace vesnor
