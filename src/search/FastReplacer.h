#pragma once
// A file on disk edited without an editor window and saved over itself:
// the text engine's edit stream with undo switched off and no size limit
// but the engine's own, so only the inserted text is held in memory
// whatever the file's size. Nothing reaches the disk before a save, which
// goes through the safe file writer and keeps the old text as "<name>.BAK".

#include "platform/SafeFileWriter.h"  // ESaveError
#include "search/FastFinder.h"
#include "textengine/EditStream.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace vesnor {

class TSaveBatch;
class TStream;

// A position outside the text at a seek.
class ESeekError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Invariants: those of the finder, and the edit stream keeps no undo
// records; Modified only after an edit since the file was opened.
class TFastReplacer : public TFastFinder {
 public:
  TFastReplacer();

  bool Modified() const { return Edit().Modified(); }

  // Raise EInternalError "Internal Error - Deletion passed End of File" or
  // "Insert past End of File" for a range outside the text, which stays.
  void Delete(std::int32_t Pos, std::int32_t Count);
  void Insert(const char* Buffer, std::int32_t Pos, std::int32_t Count);
  // Commits the edit waiting in the window.
  void Flush();
  // Count bytes from Pos into Dest. Raises ESeekError for a Pos outside the text.
  void CopyToStream(TStream& Dest, std::int32_t Pos, std::int32_t Count);
  // Replaces every occurrence of S from Pos on (in the direction of
  // Options) by R; returns how many. Progress may stop it after any hit,
  // the ones before it staying replaced.
  std::int32_t ReplaceAll(std::int32_t Pos, const std::string& S, TFindOptions Options, const std::string& R,
                          const TReplaceProgress& Progress = {});

  // Saves the text over its own file, then holds no file.
  void Save();
  // The same as one save of a batch: the new text goes to "<name>.$$$"
  // now, under the name when the batch commits. Then no file is held.
  void Save(TSaveBatch& Batch);
  // Writes the text under Name through the safe file writer: "<Name>.$$$"
  // flushed to the disk, the old file kept as "<Name>.BAK", then renamed
  // over Name, so Name holds the old or the new text whole at every moment.
  // Then no file is held. Raises ESaveError (nothing changed when the new
  // text could not be written whole); the text is still held then.
  void SaveToFile(const std::string& Name);

  void CheckInvariants() const;

 private:
  TEditStream& Edit() const;
};

}  // namespace vesnor
