/*
 * Tests the editable document TEditStream through a fixture that plays the editor. The fixture
 * types and backspaces one byte at a time, answers each OnSaveUndo request with its caret, a
 * selection around it and a link flag, and keeps what OnUndo hands back. The cases cover how
 * typing, deleting, overwriting and pasting group into undo steps. They also cover how the pending
 * edit and the cache window behave when a read or the window commits them, and undo level and text
 * size limits. Write protection, error messages, saving and loading round it out. CheckInvariants
 * follows most edits, so a broken internal state fails at the edit that made it.
 */
#include "EngineTestSupport.h"

#include "textengine/TextErrors.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace vesnor {
namespace {

using test::AllText;
using test::OpenDocument;
using test::TTempDir;

// A document with an editor stand-in: it reports Caret with every new undo
// record and notes what undo hands back.
class EditStreamTest : public ::testing::Test {
 protected:
  // Each load gets a new file name, because the previous document still holds its file while the
  // next one is opened.
  void Load(const std::string& Text) {
    Doc = OpenDocument(Dir, Text, nullptr, "d" + std::to_string(++Files) + ".htm");
    // Every record made asks for the editor's state, which here is Caret, the selection Caret - 1
    // .. Caret + 1 in mode 2, and NextLinked. For example, Caret 3 gives {2, 4, 2}.
    Doc->OnSaveUndo = [this](std::int32_t& CaretPos, std::int32_t& SelStart, std::int32_t& SelEnd,
                             std::uint8_t& SelMode, bool& Linked) {
      CaretPos = Caret;
      SelStart = Caret - 1;
      SelEnd = Caret + 1;
      SelMode = 2;
      Linked = NextLinked;
      ++StatesAsked;
    };
    // Stores the caret and selection an undo restores so tests can compare them with what
    // OnSaveUndo reported.
    Doc->OnUndo = [this](std::int32_t CaretPos, std::int32_t SelStart, std::int32_t SelEnd, std::uint8_t SelMode) {
      RestoredCaret = CaretPos;
      RestoredSel = {SelStart, SelEnd, SelMode};
    };
    Doc->SetOnUndoChange([this] { ++UndoChanges; });
    Doc->CheckInvariants();
  }
  // Caret is set before each byte, so a record made by a keystroke carries the caret at that
  // keystroke. Afterwards Caret sits after the last byte.
  void Type(const std::string& Text, std::int32_t Pos) {
    for (char C : Text) {
      Caret = Pos;
      Doc->Insert(&C, Pos++, 1);
      Doc->CheckInvariants();
    }
    Caret = Pos;
  }
  void Backspace(std::int32_t Times) {
    for (int I = 0; I < Times; ++I) {
      // Caret is decremented only after the deletion, so the document sees the caret from before
      // the edit.
      Doc->Delete(Caret - 1, 1);  // the editor reports the caret before the edit
      --Caret;
      Doc->CheckInvariants();
    }
  }
  std::string Text() { return AllText(*Doc); }

  TTempDir Dir;
  std::unique_ptr<TEditStream> Doc;
  int Files = 0;
  std::int32_t Caret = 0;
  bool NextLinked = false;
  std::int32_t RestoredCaret = -1;
  std::vector<std::int32_t> RestoredSel;
  int UndoChanges = 0;
  int StatesAsked = 0;  // OnSaveUndo calls: one per undo record made
};

TEST_F(EditStreamTest, TypedCharactersAreOneUndoStepRestoringCaretAndModifiedFlag) {
  Load("<p></p>");
  // All three bytes are one step, and its record was made at the first keystroke with Caret 3.
  Type("abc", 3);
  EXPECT_EQ(Text(), "<p>abc</p>");
  EXPECT_TRUE(Doc->Modified());
  EXPECT_EQ(Doc->UndoCount(), 1);
  EXPECT_EQ(Doc->Undo(), 3);
  Doc->CheckInvariants();
  EXPECT_EQ(Text(), "<p></p>");
  EXPECT_EQ(RestoredCaret, 3);
  // The selection is the one the handler built from Caret 3.
  EXPECT_EQ(RestoredSel, (std::vector<std::int32_t>{2, 4, 2}));
  // Undoing the only step returns to the loaded text, so the document is unmodified again.
  EXPECT_FALSE(Doc->Modified());
  EXPECT_EQ(Doc->UndoCount(), 0);
  EXPECT_EQ(Doc->RedoCount(), 1);
}

TEST_F(EditStreamTest, BackspacesUndoInOrderAndRestoreTheFirstCaret) {
  Load("abcdef");
  Caret = 6;
  Backspace(3);
  EXPECT_EQ(Text(), "abc");
  Doc->Undo();
  EXPECT_EQ(Text(), "abcdef");
  // The step keeps the caret of the first backspace, 6, not of the last.
  EXPECT_EQ(RestoredCaret, 6);
  EXPECT_EQ(Doc->UndoCount(), 0);
}

TEST_F(EditStreamTest, RedoRestoresByteForByteAndANewEditEmptiesTheRedoList) {
  Load("hello world");
  Type("big ", 6);
  Caret = 0;
  // Deletes "hello " from "hello big world", a second step.
  Doc->Delete(0, 6);
  const std::string After = Text();
  EXPECT_EQ(After, "big world");
  EXPECT_EQ(Doc->UndoCount(), 2);
  Doc->Undo();
  Doc->Undo();
  EXPECT_EQ(Text(), "hello world");
  EXPECT_EQ(Doc->RedoCount(), 2);
  Doc->Redo();
  EXPECT_EQ(Text(), "hello big world");
  Doc->Redo();
  EXPECT_EQ(Text(), After);
  Doc->CheckInvariants();
  Doc->Undo();
  // After one undo the text is "hello big world". The new edit empties the redo list, so the
  // following Redo changes nothing.
  Type("!", 0);
  EXPECT_EQ(Doc->RedoCount(), 0);
  Doc->Redo();
  EXPECT_EQ(Text(), "!hello big world");
}

TEST_F(EditStreamTest, WithTwoLevelsTheOldestOfThreeEditsCannotBeUndone) {
  struct TCase {
    std::int32_t Levels;
    std::int32_t Steps;
  } const Cases[] = {{0, 0}, {1, 1}, {2, 2}, {10, 3}};
  for (const auto& C : Cases) {
    Load("0123456789");
    Doc->SetMaxUndoLevels(C.Levels);
    Type("a", 2);  // "01a23456789"
    Type("b", 8);  // "01a23456b789"
    Caret = 0;
    Doc->Delete(0, 1);  // "1a23456b789"
    const std::vector<std::string> Before = {"1a23456b789", "01a23456b789", "01a23456789", "0123456789"};
    EXPECT_EQ(Doc->UndoCount(), C.Steps) << C.Levels;
    for (std::int32_t I = 0; I < 4; ++I) {
      Doc->Undo();
      Doc->CheckInvariants();
      // Once the surviving steps are used up, further undos leave the text as it is. With 2
      // levels, for example, the third and fourth undo still show "01a23456789".
      EXPECT_EQ(Text(), Before[static_cast<std::size_t>(std::min(I + 1, C.Steps))]) << C.Levels << " undo " << I;
    }
  }
}

TEST_F(EditStreamTest, SwitchingRecordingOffDropsRecordsThatCouldNoLongerBeReplayed) {
  Load("0123456789");
  Type("abc", 5);
  Doc->SetMaxUndoLevels(0);
  // Turning recording off drops the typing's record at once.
  EXPECT_EQ(Doc->UndoCount(), 0);
  Caret = 0;
  Doc->Delete(0, 4);  // not recorded
  Doc->Flush();
  Doc->SetMaxUndoLevels(10);
  Doc->Undo();
  // The unrecorded deletion made "0123456789" into "4abc56789", and no record is left to undo.
  EXPECT_EQ(Text(), "4abc56789") << "an old record replayed here would cut the wrong bytes";
  Doc->CheckInvariants();
}

// Typing still pending when recording goes off belongs to the records
// dropped then; switched on again, the next edit is the only step.
TEST_F(EditStreamTest, ChangingTheUndoLevelsCommitsThePendingEditFirst) {
  Load("0123456789");
  Type("abc", 5);
  Doc->SetMaxUndoLevels(0);
  Doc->SetMaxUndoLevels(10);
  Doc->CheckInvariants();
  // The level change committed the typed bytes, so nothing is pending any more.
  EXPECT_EQ(Doc->PendingInsert(), 0);
  Type("x", 0);
  EXPECT_EQ(Doc->UndoCount(), 1);
  Doc->Undo();
  Doc->Undo();
  // The second undo finds nothing left, so "abc" stays.
  EXPECT_EQ(Text(), "01234abc56789");
  Doc->CheckInvariants();
}

TEST_F(EditStreamTest, OverwritingARunIsOneStepThatRestoresTheOldBytes) {
  Load("abcdef");
  Caret = 1;
  for (std::int32_t P = 1; P <= 3; ++P) {
    Doc->ReplaceChar(P, 'X');
    Doc->CheckInvariants();
  }
  EXPECT_EQ(Text(), "aXXXef");
  // Three adjacent overwrites are one step, and undoing it brings back "bcd".
  EXPECT_EQ(Doc->UndoCount(), 1);
  Doc->Undo();
  EXPECT_EQ(Text(), "abcdef");
  Doc->Redo();
  EXPECT_EQ(Text(), "aXXXef");
}

TEST_F(EditStreamTest, OverwritingAcrossTheWindowEndKeepsEveryByte) {
  std::string Base(10000, '.');
  // A digit every ten bytes makes a misplaced byte show up in the comparison.
  for (std::size_t I = 0; I < Base.size(); I += 10) Base[I] = static_cast<char>('0' + I / 10 % 10);
  Load(Base);
  Doc->GetCharPtr(0);  // window 0 .. 4095
  std::string Model = Base;
  // Positions 4093 .. 4099 cross the window's end at 4096.
  for (std::int32_t P = 4093; P < 4100; ++P) {
    Doc->ReplaceChar(P, 'O');
    Model[static_cast<std::size_t>(P)] = 'O';
    Doc->CheckInvariants();
    ASSERT_EQ(Text(), Model) << P;
  }
  while (Doc->UndoCount() > 0) Doc->Undo();
  EXPECT_EQ(Text(), Base);
}

TEST_F(EditStreamTest, BackspacingAcrossTheWindowStartKeepsEveryByte) {
  std::string Base;
  for (int I = 0; Base.size() < 10000; ++I) Base += std::to_string(I) + ",";
  Load(Base);
  Doc->GetCharPtr(5000);  // a forward fill: the window starts at 3976
  const std::int32_t Start = Doc->CacheStart();
  std::string Model = Base;
  // Starting three bytes into the window, the six backspaces delete from Start + 2 down to Start -
  // 3.
  Caret = Start + 3;
  for (int I = 0; I < 6; ++I) {  // the last three lie before the window
    Doc->Delete(--Caret, 1);
    Model.erase(static_cast<std::size_t>(Caret), 1);
    Doc->CheckInvariants();
    ASSERT_EQ(Text(), Model) << "backspace " << I;
  }
  while (Doc->UndoCount() > 0) Doc->Undo();
  EXPECT_EQ(Text(), Base);
}

TEST_F(EditStreamTest, ADeletionReachingBackOverThePendingOneUndoesToTheTextBeforeIt) {
  std::string Base;
  for (int I = 0; Base.size() < 20000; ++I) Base += std::to_string(I) + ",";
  Load(Base);
  Doc->GetCharPtr(15000);  // the window holds 13976 ..
  Caret = 15000;
  // Both presses hit position 15000, leaving one pending deletion of two bytes.
  Doc->Delete(15000, 1);  // Delete key twice: a pending deletion
  Doc->Delete(15000, 1);
  std::string Before = Base;
  Before.erase(15000, 2);
  Caret = 10000;
  // The range 10000 .. 16000 starts before the window and covers the two pending deleted bytes.
  Doc->Delete(10000, 6000);  // from outside the window over the pending deletion
  Doc->CheckInvariants();
  EXPECT_EQ(Text(), Before.substr(0, 10000) + Before.substr(16000));
  Doc->Undo();
  // The first undo restores the text after the two Delete key presses, and the second restores the
  // loaded text.
  EXPECT_EQ(Text(), Before) << "undo brings back the text before the last deletion";
  Doc->Undo();
  EXPECT_EQ(Text(), Base);
}

// An edit whose pending text a read has committed (a bulk read, or the
// window moving away) is over: the next edit at the same place starts an undo
// step of its own when it is made, with the editor's state of that moment.
// Recorded only at the next commit, the step was missing until then (undo
// beeped or took back the step before it) and carried a later caret.
TEST_F(EditStreamTest, AnEditAfterACommittedOneIsItsOwnStepFromTheStart) {
  enum class TOp { Type, Paste, Read, Delete, Overwrite };
  struct TEdit {
    TOp Op;
    std::int32_t Pos;
    std::int32_t Count;  // bytes typed, pasted, read, deleted or overwritten
    bool NewStep;        // the edit starts an undo step
  };
  struct TCase {
    const char* Name;
    std::vector<TEdit> Edits;
  } const Cases[] = {
      {"cut after typing, its copy committing the typing",
       {{TOp::Type, 0, 1, true}, {TOp::Read, 1, 9999, false}, {TOp::Delete, 1, 9999, true}}},
      {"Delete key after typing, the window moved away",
       {{TOp::Type, 5, 3, true}, {TOp::Read, 9000, 1, false}, {TOp::Delete, 8, 1, true}}},
      {"Delete key after a paste too large for the window",
       {{TOp::Paste, 100, 5000, true}, {TOp::Delete, 5100, 1, true}}},
      {"overwriting after typing, the typing committed",
       {{TOp::Type, 0, 2, true}, {TOp::Read, 0, 6000, false}, {TOp::Overwrite, 2, 2, true}}},
      // The window moves for the second deletion and commits the first.
      {"Delete key after a deletion up to the window's end",
       {{TOp::Read, 0, 1, false}, {TOp::Delete, 4000, 96, true}, {TOp::Delete, 4000, 1, true}}},
      {"Delete key after overwriting, the window moved away",
       {{TOp::Overwrite, 10, 3, true}, {TOp::Read, 9500, 1, false}, {TOp::Delete, 13, 2, true}}},
      // What stays one step: typing on after a commit, and a run of the
      // Delete key or of overwrites inside the window.
      {"typing on after a commit", {{TOp::Type, 7, 2, true}, {TOp::Read, 9000, 1, false}, {TOp::Type, 9, 2, false}}},
      {"a run of the Delete key",
       {{TOp::Delete, 50, 1, true}, {TOp::Delete, 50, 1, false}, {TOp::Delete, 50, 1, false}}},
      {"a run of overwrites", {{TOp::Overwrite, 50, 2, true}, {TOp::Overwrite, 52, 2, false}}},
  };
  std::string Base;
  for (int I = 0; Base.size() < 10000; ++I) Base += std::to_string(I) + ",";
  // The base text is exactly 10000 bytes, so every case's positions stay inside it.
  Base.resize(10000);
  for (const auto& C : Cases) {
    Load(Base);
    std::string Model = Base;
    std::vector<std::string> Before;   // the text before each step
    std::vector<std::int32_t> Carets;  // the caret each step's edit was made at
    for (const TEdit& E : C.Edits) {
      Caret = E.Pos;
      const int Asked = StatesAsked;
      // A new step records the model and the caret from before its edit, which are what its undo
      // must bring back.
      if (E.NewStep) {
        Before.push_back(Model);
        Carets.push_back(Caret);
      }
      const auto N = static_cast<std::size_t>(E.Count);
      switch (E.Op) {
        case TOp::Type:
          Type(std::string(N, 'T'), E.Pos);
          Model.insert(static_cast<std::size_t>(E.Pos), N, 'T');
          break;
        case TOp::Paste:
          Doc->InsertString(std::string(N, 'P'), E.Pos);
          Model.insert(static_cast<std::size_t>(E.Pos), N, 'P');
          break;
        case TOp::Read:
          EXPECT_EQ(Doc->GetText(E.Pos, E.Count), Model.substr(static_cast<std::size_t>(E.Pos), N)) << C.Name;
          break;
        case TOp::Delete:
          Doc->Delete(E.Pos, E.Count);
          Model.erase(static_cast<std::size_t>(E.Pos), N);
          break;
        case TOp::Overwrite:
          for (std::int32_t P = E.Pos; P < E.Pos + E.Count; ++P) Doc->ReplaceChar(P, 'O');
          Model.replace(static_cast<std::size_t>(E.Pos), N, N, 'O');
          break;
      }
      Doc->CheckInvariants();
      // The record count must be right straight after each edit, which shows that the record was
      // made by the edit and not by a later commit.
      EXPECT_EQ(Doc->UndoCount(), static_cast<std::int32_t>(Before.size())) << C.Name;
      if (E.Op == TOp::Read) {
        EXPECT_EQ(StatesAsked, Asked) << C.Name << ": a read made an undo record";
      }
    }
    const int Asked = StatesAsked;
    Doc->Flush();
    // The final commit must not add a record either.
    EXPECT_EQ(StatesAsked, Asked) << C.Name << ": the commit made an undo record";
    ASSERT_EQ(Text(), Model) << C.Name;
    // Steps are undone newest first, each restoring its text and the caret at which it began.
    for (std::size_t Step = Before.size(); Step-- > 0;) {
      Doc->Undo();
      Doc->CheckInvariants();
      EXPECT_EQ(Text(), Before[Step]) << C.Name << ", undo of step " << Step;
      EXPECT_EQ(RestoredCaret, Carets[Step]) << C.Name << ", undo of step " << Step;
    }
    EXPECT_EQ(Doc->UndoCount(), 0) << C.Name;
  }
}

TEST_F(EditStreamTest, AppendingInsideAWindowThatIsNotFullUsesItsFreeBytes) {
  Load("abc");
  Doc->GetCharPtr(0);
  Type("def", 3);
  EXPECT_EQ(Doc->CacheStart(), 0);
  EXPECT_EQ(Doc->CacheCount(), 6);
  // The three bytes fit in the window's free space, so they stay a pending insert and the chain is
  // still the three loaded bytes.
  EXPECT_EQ(Doc->PendingInsert(), 3) << "no segment work while typing";
  EXPECT_EQ(Doc->VirtualStream().Size(), 3);
  EXPECT_EQ(Text(), "abcdef");
}

TEST_F(EditStreamTest, TypingMovesTheWindowAlongAndALargeInsertIsOneSegment) {
  Load(std::string(5000, '-'));
  std::string Model(5000, '-');
  std::string Typed;
  for (int I = 0; I < 6000; ++I) Typed += static_cast<char>('a' + I % 26);
  // Typing 6000 bytes at 4000 runs past the window's end again and again, so the window has to
  // move along with the typing.
  Type(Typed, 4000);  // crosses the window's end many times
  Model.insert(4000, Typed);
  EXPECT_EQ(Text(), Model);
  const std::string Block(20000, 'B');
  Caret = 100;
  Doc->InsertString(Block, 100);
  Doc->CheckInvariants();
  Model.insert(100, Block);
  EXPECT_EQ(Text(), Model);
  // The insert buffer holds the 6000 typed bytes followed by the 20000-byte block, 26000 in all.
  EXPECT_EQ(Doc->InsertBuffer().End(), 26000);
  Doc->Undo();
  EXPECT_EQ(Text(), Model.erase(100, Block.size()));
  Doc->CheckInvariants();
}

TEST_F(EditStreamTest, ResizingTheWindowKeepsThePendingEdit) {
  Load("0123456789");
  Type("abc", 5);
  EXPECT_EQ(Doc->PendingInsert(), 3);
  // Resizing the window while three bytes are pending must neither lose them nor split the step.
  Doc->SetCacheSize(8192);
  Doc->CheckInvariants();
  EXPECT_EQ(Doc->CacheSize(), 8192);
  EXPECT_EQ(Text(), "01234abc56789");
  Doc->Undo();
  EXPECT_EQ(Text(), "0123456789");
}

TEST_F(EditStreamTest, InsertionsAreCutToMaxTextSize) {
  Load("12345");
  Doc->SetMaxTextSize(10);
  // Only five of the ten bytes fit under the limit of 10.
  Doc->Insert("abcdefghij", 5, 10);
  EXPECT_EQ(Text(), "12345abcde");
  // With the text full, the insertion adds nothing and throws nothing.
  Doc->Insert("x", 0, 1);
  EXPECT_EQ(Text(), "12345abcde") << "no room: nothing inserted";
  Doc->CheckInvariants();
}

TEST_F(EditStreamTest, ALinkedRecordIsUndoneWithTheNextCountedOne) {
  Load("abc");
  NextLinked = true;
  Type("x", 0);
  NextLinked = false;
  Caret = 4;
  // This deletes the 'c' of "xabc".
  Doc->Delete(3, 1);  // "xab"
  EXPECT_EQ(Text(), "xab");
  // The linked typing record is not counted on its own, so one undo and one redo cover both edits.
  EXPECT_EQ(Doc->UndoCount(), 1);
  Doc->Undo();
  EXPECT_EQ(Text(), "abc");
  Doc->Redo();
  EXPECT_EQ(Text(), "xab");
}

TEST_F(EditStreamTest, UndoEventsFireInOrder) {
  Load("abc");
  std::vector<std::string> Events;
  Doc->OnBeforeUndo = [&](std::int32_t Pos) { Events.push_back("before " + std::to_string(Pos)); };
  Doc->OnAfterUndo = [&](TTextBuffer&) { Events.push_back("after"); };
  Doc->OnChange = [&](TTextBuffer&) { Events.push_back("change"); };
  Type("x", 1);
  Events.clear();
  UndoChanges = 0;
  Doc->Undo();
  // OnBeforeUndo gets the step's position 1, then OnAfterUndo and OnChange follow.
  EXPECT_EQ(Events, (std::vector<std::string>{"before 1", "after", "change"}));
  EXPECT_GT(UndoChanges, 0);
  EXPECT_EQ(Doc->UndoCount(), 0);
  EXPECT_EQ(Doc->RedoCount(), 1);
  EXPECT_EQ(Doc->Undo(), 3) << "nothing to undo: the size comes back";
}

TEST_F(EditStreamTest, WriteProtectionStopsEveryEdit) {
  Load("abc");
  // Without an OnWriteProtect handler, every edit on a read-only document throws
  // EWriteProtectError.
  Doc->SetReadOnly(true);
  const std::vector<std::pair<const char*, std::function<void()>>> Edits = {
      {"insert", [&] { Doc->InsertString("x", 0); }},
      {"delete", [&] { Doc->Delete(0, 1); }},
      {"overwrite", [&] { Doc->ReplaceChar(0, 'x'); }},
  };
  for (const auto& [Name, Edit] : Edits) {
    try {
      Edit();
      ADD_FAILURE() << Name;
    } catch (const EWriteProtectError& E) {
      EXPECT_STREQ(E.what(), "Write protected!") << Name;
    }
  }
  int Notices = 0;
  Doc->OnWriteProtect = [&](TTextBuffer&) { ++Notices; };
  // With a handler set, the edits call it instead of throwing, and the text and modified flag stay
  // unchanged.
  for (const auto& [Name, Edit] : Edits) Edit();
  EXPECT_EQ(Notices, 3);
  EXPECT_EQ(Text(), "abc");
  EXPECT_FALSE(Doc->Modified());
}

TEST_F(EditStreamTest, EditsOutsideTheTextAreInternalErrors) {
  Load("abc");
  const std::vector<std::pair<std::function<void()>, std::string>> Cases = {
      {[&] { Doc->Delete(2, 2); }, "Internal Error - Deletion passed End of File"},
      {[&] { Doc->InsertString("x", 4); }, "Insert past End of File"},
  };
  for (const auto& [Edit, Message] : Cases) {
    try {
      Edit();
      ADD_FAILURE() << Message;
    } catch (const EInternalError& E) {
      // Both messages come back with the same suffix.
      EXPECT_EQ(E.what(), Message + " - Please save the file to resynchronise editor");
    }
  }
  EXPECT_EQ(Text(), "abc");
  TUndoList Empty;
  try {
    // Popping from an empty undo list throws EUndoError.
    Empty.PopRecord();
    FAIL();
  } catch (const EUndoError& E) {
    EXPECT_STREQ(E.what(), "Nothing to Undo!");
  }
}

TEST_F(EditStreamTest, CopyToStreamWritesTheEditedTextAndLoadingResetsEverything) {
  Load("<html>\r\n</html>\r\n");
  Type("<body>", 8);
  TMemoryStream Out;
  // The document's whole text, including the pending "<body>" at 8, is copied to the stream.
  Doc->CopyToStream(Out, 0, Doc->Size());
  EXPECT_EQ(Out.Bytes(), "<html>\r\n<body></html>\r\n");
  {
    TFileStream File(Dir.File("saved.$$$"), TFileMode::fmCreate);
    // Only the six bytes from 8 are copied, and the file closes at the block's end before it is
    // read.
    Doc->CopyToStream(File, 8, 6);
  }
  EXPECT_EQ(Dir.Read("saved.$$$"), "<body>");
  // Loading a new stream clears the modified flag, the undo list and the pending edit, whose
  // position becomes -1.
  Doc->SetStream(std::make_unique<TFileStream>(Dir.Write("other.htm", "new"), TFileMode::fmOpenRead));
  EXPECT_EQ(Text(), "new");
  EXPECT_FALSE(Doc->Modified());
  EXPECT_EQ(Doc->UndoCount(), 0);
  EXPECT_EQ(Doc->PendingPos(), -1);
  Doc->CheckInvariants();
}

TEST_F(EditStreamTest, InsertFromHandleAndBlanks) {
  Load("ab");
  // InsertFromHandle returns the three bytes it inserted, making "axyzb".
  EXPECT_EQ(Doc->InsertFromHandle("xyz", 1), 3);
  Doc->InsertBlanks(0, 2000);
  EXPECT_EQ(Text(), std::string(2000, ' ') + "axyzb");
  std::vector<char> Handle;
  // Only five bytes lie past 2000, so the request for 99 returns 5.
  EXPECT_EQ(Doc->ReadToHandle(Handle, 2000, 99), 5);
  // Compared as a C string, so the handle passes only if a zero byte follows the five bytes.
  EXPECT_STREQ(Handle.data(), "axyzb");
  EXPECT_EQ(Doc->GetText(-1, 5), "") << "nothing lies before the text";
  EXPECT_EQ(Doc->GetText(-1, 9000), "");
  // The text is 2005 bytes, so a read from 2003 returns the last two whatever the count asked for.
  EXPECT_EQ(Doc->GetText(2003, 9000), "zb");
}

TEST_F(EditStreamTest, DiscardedRecordsGiveTheirInsertedTextBack) {
  Load("abc");
  // With one level, only the newest step's record is kept.
  Doc->SetMaxUndoLevels(1);
  Type("12345", 0);
  Caret = 0;
  Doc->Delete(0, 5);  // the typed text now lives only in the undo record
  Doc->Flush();
  // The five typed bytes still occupy the insert buffer.
  EXPECT_EQ(Doc->InsertBuffer().End(), 5);
  Type("x", 3);  // a new step pushes the old one out
  Doc->Flush();
  // Pushing out the old record returns its five bytes, and the new byte 'x' takes the first of
  // them.
  EXPECT_EQ(Doc->InsertBuffer().End(), 1) << "the record's bytes went back, and the new byte reuses them";
  Doc->CheckInvariants();
  Doc.reset();  // undo records and the chain release into a buffer that still exists
}

}  // namespace
}  // namespace vesnor
