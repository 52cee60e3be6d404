#include "search/FastReplacer.h"

#include "editor/SaveStream.h"
#include "platform/SafeFileWriter.h"
#include "platform/SaveBatch.h"
#include "textengine/TextErrors.h"

#include <algorithm>
#include <memory>

namespace vesnor {

namespace {

std::unique_ptr<TEditStream> UnrecordedStream() {
  auto S = std::make_unique<TEditStream>();
  // Nothing here is undone: the records would only hold deleted text in memory.
  S->SetMaxUndoLevels(0);
  return S;
}

}  // namespace

TFastReplacer::TFastReplacer() : TFastFinder(UnrecordedStream()) {}

TEditStream& TFastReplacer::Edit() const { return static_cast<TEditStream&>(Text()); }

// The engine's range errors ask the user to save an editor's document to
// resynchronise it; here there is no editor, so the message is the plain one.
void TFastReplacer::Delete(std::int32_t Pos, std::int32_t Count) {
  if (Pos < 0 || Count < 0 || std::int64_t{Pos} + Count > Size()) throw EInternalError(TextMessages::DeletionPastEnd);
  Edit().Delete(Pos, Count);
}

void TFastReplacer::Insert(const char* Buffer, std::int32_t Pos, std::int32_t Count) {
  if (Pos < 0 || Pos > Size()) throw EInternalError(TextMessages::InsertPastEnd);
  Edit().Insert(Buffer, Pos, Count);
}

void TFastReplacer::Flush() { Edit().Flush(); }

void TFastReplacer::CopyToStream(TStream& Dest, std::int32_t Pos, std::int32_t Count) {
  if (Pos != 0 && Size() == 0) throw ESeekError(TextMessages::NonZeroSeekOnEmpty);
  if (Pos < 0 || Pos > Size()) throw ESeekError(TextMessages::InternalSeekError);
  Edit().CopyToStream(Dest, Pos, std::min(Count, Size() - Pos));
}

std::int32_t TFastReplacer::ReplaceAll(std::int32_t Pos, const std::string& S, TFindOptions Options,
                                       const std::string& R, const TReplaceProgress& Progress) {
  TReplaceAllResult Result;
  Edit().ReplaceAll(Pos, S, FileFindOptions(Options), R, Progress, Result);
  return Result.Count;
}

namespace {

TSafeWriteOptions BackupKept() {
  TSafeWriteOptions Options;
  Options.BackupExt = ".BAK";
  Options.Backup = TBackupPolicy::bpKeep;
  return Options;
}

}  // namespace

void TFastReplacer::Save() { SaveToFile(FileName()); }

void TFastReplacer::SaveToFile(const std::string& Name) {
  Flush();
  // The text is read from the old file while the ".$$$" file is written,
  // so the file is let go only once the new one has its name.
  TSafeFileWriter::Save(Name, BackupKept(), [this](TSafeFileWriter& Writer) {
    TSaveStream Out(Writer);
    Edit().CopyToStream(Out, 0, Size());
  });
  Close();
}

// The whole new text is in the ".$$$" file before the batch takes it, so
// the file may be let go before its name gets the new text.
void TFastReplacer::Save(TSaveBatch& Batch) {
  Flush();
  std::unique_ptr<TSafeFileWriter> Writer = Batch.Begin(FileName(), BackupKept());
  {
    TSaveStream Out(*Writer);
    Edit().CopyToStream(Out, 0, Size());
  }
  Batch.Add(std::move(Writer));
  Close();
}

void TFastReplacer::CheckInvariants() const {
  TFastFinder::CheckInvariants();
  if (Edit().UndoList().Count() != 0 || Edit().RedoList().Count() != 0)
    throw std::logic_error("fast replacer: undo records kept");
  Edit().CheckInvariants();
}

}  // namespace vesnor
