#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vesnor {

class TStream;
class TTextBuffer;

using TTextNotifyEvent = std::function<void(TTextBuffer& Sender)>;

// The abstract document: Size bytes read through a small window, with
// change events, a modified flag, bookmarks and a size limit.
// Invariants: Size >= 0; MaxTextSize == 0 or Size <= MaxTextSize (as loaded);
// the bookmark list never ends in a deleted (-1) entry.
class TTextBuffer {
 public:
  TTextBuffer() = default;
  virtual ~TTextBuffer() = default;
  TTextBuffer(const TTextBuffer&) = delete;
  TTextBuffer& operator=(const TTextBuffer&) = delete;

  TTextNotifyEvent OnChange;    // the text changed
  TTextNotifyEvent OnModified;  // the modified flag changed

  bool Modified() const { return Modified_; }
  // Takes effect only where CanEdit() is true and the value changes.
  void SetModified(bool Value);
  std::int32_t Size() const { return Size_; }
  // First and last byte the last GetCharPtr made available (null when none).
  const char* WindowStart() const { return WindowStart_; }
  const char* WindowEnd() const { return WindowEnd_; }
  // Text position of WindowStart (-1 when there is no window).
  std::int32_t WindowPos() const { return WindowPos_; }
  bool KeepBookmarks() const { return KeepBookmarks_; }
  void SetKeepBookmarks(bool Value) { KeepBookmarks_ = Value; }
  std::int32_t MaxTextSize() const { return MaxTextSize_; }
  void SetMaxTextSize(std::int32_t Value) { MaxTextSize_ = Value; }

  virtual void DoChange();
  // Address of the byte at Pos; the window is moved to contain Pos. Valid
  // only until the next call that may read the text.
  virtual char* GetCharPtr(std::int32_t Pos) = 0;
  virtual void DoModified();
  virtual void CloseUndoGroup() = 0;
  // Writes Count bytes from Pos to Dest at Dest's position.
  virtual void CopyToStream(TStream& Dest, std::int32_t Pos, std::int32_t Count) = 0;
  virtual void Delete(std::int32_t Pos, std::int32_t Count) = 0;
  virtual void Insert(const char* Buffer, std::int32_t Pos, std::int32_t Count) = 0;
  // Inserts the zero-terminated Text (clipboard contents); returns its length.
  virtual std::int32_t InsertFromHandle(const char* Text, std::int32_t Pos) = 0;
  virtual bool CanEdit() const { return false; }
  virtual void ReplaceChar(std::int32_t Pos, char Ch) = 0;
  virtual void Clear();
  // Both return the lowest position the step touched.
  virtual std::int32_t Redo() = 0;
  virtual std::int32_t Undo() = 0;

  // Bookmarks: a handle is an index into the list; -1 marks a deleted entry.
  std::int32_t AddBookmark(std::int32_t Pos);
  std::int32_t GetBookmark(std::int32_t Handle) const;
  void DeleteBookmark(std::int32_t Handle);
  void AdjustBookmarks(std::int32_t Pos, std::int32_t Delta);
  std::int32_t BookmarkCount() const { return static_cast<std::int32_t>(Bookmarks.size()); }

  // Copies up to Count bytes from Pos into Dest; returns the number copied.
  virtual std::int32_t ReadBuffer(char* Dest, std::int32_t Pos, std::int32_t Count);
  // Replaces Handle's contents by up to Count bytes from Pos and a zero byte.
  std::int32_t ReadToHandle(std::vector<char>& Handle, std::int32_t Pos, std::int32_t Count);
  std::string GetText(std::int32_t Pos, std::int32_t Count);
  void InsertString(const std::string& S, std::int32_t Pos);
  void InsertBlanks(std::int32_t Pos, std::int32_t Count);
  bool IsLineBreakAt(std::int32_t Pos);
  bool IsFormFeedAt(std::int32_t Pos);
  std::int32_t LineBreakBefore(std::int32_t Pos);

 protected:
  unsigned char ByteAt(std::int32_t Pos) { return static_cast<unsigned char>(*GetCharPtr(Pos)); }

  bool Modified_ = false;
  std::int32_t Size_ = 0;
  const char* WindowStart_ = nullptr;
  const char* WindowEnd_ = nullptr;
  std::int32_t WindowPos_ = -1;
  std::vector<std::int32_t> Bookmarks;
  bool KeepBookmarks_ = false;
  std::int32_t MaxTextSize_ = 0;
};

}  // namespace vesnor
