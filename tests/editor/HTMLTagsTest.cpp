// The HTML editor's tag operations on a real document (a file opened as the
// edit stream's source), checked for the resulting text and caret.
#include "editor/HTMLTags.h"

#include "ScriptedPrompter.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"
#include "textengine/TextErrors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace vesnor {
namespace {

using test::TScriptedPrompter;

// Each Open rewrites page.htm and replaces Doc with a new edit stream whose unchanged text is read
// from that file.
class HTMLTagsTest : public ::testing::Test {
 protected:
  // A document whose unchanged text is read from a file, as the editor has it.
  TEditStream& Open(const std::string& Text) {
    const std::string Name = Dir.filePath("page.htm").toStdString();
    // The temporary ofstream is destroyed at the end of this full expression, so the bytes are
    // flushed and the file closed before TFileStream opens it.
    std::ofstream(Name, std::ios::binary) << Text;
    Doc = std::make_unique<TEditStream>();
    Doc->SetStream(std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead));
    return *Doc;
  }
  std::string Text() { return Doc->GetText(0, Doc->Size()); }
  std::string WriteFile(const std::string& Name, const std::string& Bytes) {
    const std::string Full = Dir.filePath(QString::fromStdString(Name)).toStdString();
    std::ofstream(Full, std::ios::binary) << Bytes;
    return Full;
  }

  // Doc is destroyed before Dir, because members are destroyed in reverse order.
  QTemporaryDir Dir;
  std::unique_ptr<TEditStream> Doc;
};

// One operation on one text: the text and caret it must leave.
struct TTagCase_ {
  const char* Name;
  std::string Before;
  std::function<TTagResult(TEditStream&)> Run;
  std::string After;
  std::int32_t Caret;
};

// The same fixture, run once per TTagCase_ row of each instantiation below.
class TagOperationTest : public HTMLTagsTest, public ::testing::WithParamInterface<TTagCase_> {};

TEST_P(TagOperationTest, LeavesTextAndCaret) {
  const auto& Row = GetParam();
  TEditStream& Doc = Open(Row.Before);
  const TTagResult Result = Row.Run(Doc);
  EXPECT_EQ(Text(), Row.After);
  EXPECT_EQ(Result.Caret, Row.Caret);
  // Changed() must be true exactly when the text differs, so an operation that changes nothing
  // must report no change.
  EXPECT_EQ(Result.Changed(), Row.Before != Row.After);
  Doc.CheckInvariants();
}

using namespace HTMLTags;

TTagTarget Sel(std::int32_t Start, std::int32_t End) { return TTagTarget::Range(Start, End); }
TTagTarget At(std::int32_t Pos) { return TTagTarget::At(Pos); }

// The carets are derived as follows. After "<B>" at 4 it is 7. For the anchor it is 1 + 11 - 2 =
// 10. With a selection the caret goes past the close tag: 4 + 3 + 3 + 4 = 14, or the text end 13
// even with offset 5. An empty close tag into empty text leaves 3.
INSTANTIATE_TEST_SUITE_P(
    Wrap, TagOperationTest,
    ::testing::Values(
        TTagCase_{"CaretBetweenTags", "one two",
                  [](TEditStream& D) { return WrapSelection(D, At(4), "<B>", "</B>", 0); }, "one <B></B>two", 7},
        TTagCase_{"CaretOffsetInsideOpenTag", "x",
                  [](TEditStream& D) { return WrapSelection(D, At(1), "<A HREF=\"\">", "</A>", -2); },
                  "x<A HREF=\"\"></A>", 10},
        TTagCase_{"SelectionEnclosedCaretAfterCloseTag", "one two three",
                  [](TEditStream& D) { return WrapSelection(D, Sel(4, 7), "<b>", "</b>", 0); }, "one <b>two</b> three",
                  14},
        TTagCase_{"SelectionAtTextEnd", "ab\r\ncd",
                  [](TEditStream& D) { return WrapSelection(D, Sel(0, 6), "<I>", "</I>", 5); }, "<I>ab\r\ncd</I>", 13},
        TTagCase_{"IntoEmptyText", "", [](TEditStream& D) { return WrapSelection(D, At(0), "<P>", "", 0); }, "<P>", 3}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The old body tag spans 6..45 (39 bytes) and the new one is 24 bytes, so caret 48 moves by -15 to
// 33. A caret before the tag stays. "<BODY" without '>' is no tag, so the operation wraps at 5 and
// the caret ends at 5 + 6 = 11. The wrapping close tag follows the tag case.
INSTANTIATE_TEST_SUITE_P(
    BodyTag, TagOperationTest,
    ::testing::Values(
        TTagCase_{"LowerCaseBodyWithAttributesReplacedWhole",
                  "<html><body bgcolor=\"#FFFFFF\" text=\"#000000\">\r\nHi</body>",
                  [](TEditStream& D) { return SetBodyTag(D, At(48), "<BODY BGCOLOR=\"#000080\">", tcUpperCase); },
                  "<html><BODY BGCOLOR=\"#000080\">\r\nHi</body>", 33},
        TTagCase_{"CaretBeforeTagStays", "ab<BODY>cd",
                  [](TEditStream& D) { return SetBodyTag(D, At(1), "<BODY TEXT=\"#FF0000\">", tcUpperCase); },
                  "ab<BODY TEXT=\"#FF0000\">cd", 1},
        TTagCase_{"NoBodyTagWrapsSelectionInTagCase", "Hello",
                  [](TEditStream& D) { return SetBodyTag(D, Sel(0, 5), "<body>", tcLowerCase); }, "<body>Hello</body>",
                  18},
        TTagCase_{"BodyWithoutClosingBracketWraps", "<BODY",
                  [](TEditStream& D) { return SetBodyTag(D, At(5), "<BODY>", tcUpperCase); }, "<BODY<BODY></BODY>", 11},
        TTagCase_{"EmptyTextWraps", "", [](TEditStream& D) { return SetBodyTag(D, At(0), "<BODY>", tcUpperCase); },
                  "<BODY></BODY>", 6}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Each caret is derived from the output. "ThreeLines" ends at the text end: 6 + 9 + 9 + 11 + 7 =
// 42. A selection ending after a CRLF adds no empty item and keeps a CRLF after the close tag. A
// lone '\n' splits items and is kept. The definition list's first line is the term, the second the
// definition, and later lines follow plainly. For one line the caret rests after the empty "<DD>",
// at 14 + 4 = 18.
INSTANTIATE_TEST_SUITE_P(
    Lists, TagOperationTest,
    ::testing::Values(TTagCase_{"EmptyOrderedList", "ab",
                                [](TEditStream& D) { return InsertList(D, At(1), true, tcUpperCase); },
                                "a<OL>\r\n<LI>\r\n</OL>b", 11},
                      TTagCase_{"EmptyUnorderedListLowerCase", "",
                                [](TEditStream& D) { return InsertList(D, At(0), false, tcLowerCase); },
                                "<ul>\r\n<li>\r\n</ul>", 10},
                      TTagCase_{"ThreeLinesOneItemEach", "one\r\ntwo\r\nthree",
                                [](TEditStream& D) { return InsertList(D, Sel(0, 15), false, tcUpperCase); },
                                "<UL>\r\n<LI>one\r\n<LI>two\r\n<LI>three\r\n</UL>\r\n", 42},
                      TTagCase_{"ThreeWholeLinesNoEmptyItem", "one\r\ntwo\r\nthree\r\nrest",
                                [](TEditStream& D) { return InsertList(D, Sel(0, 17), true, tcLowerCase); },
                                "<ol>\r\n<li>one\r\n<li>two\r\n<li>three\r\n</ol>\r\nrest", 42},
                      TTagCase_{"UnixLineEndsAreLinesToo", "a\nb",
                                [](TEditStream& D) { return InsertList(D, Sel(0, 3), true, tcUpperCase); },
                                "<OL>\r\n<LI>a\n<LI>b\r\n</OL>\r\n", 26},
                      TTagCase_{"EmptyDefinitionListAsWrittenWhateverTheTagCase", "",
                                [](TEditStream& D) { return InsertDefinitionList(D, At(0), tcLowerCase); },
                                "<DL><DT>\r\n<DD>\r\n</DL>", 8},
                      TTagCase_{"EmptyDefinitionListUpperCase", "x",
                                [](TEditStream& D) { return InsertDefinitionList(D, At(1), tcUpperCase); },
                                "x<DL><DT>\r\n<DD>\r\n</DL>", 9},
                      TTagCase_{"DefinitionFirstLineIsTerm", "HTML\r\nA markup\r\nlanguage",
                                [](TEditStream& D) { return InsertDefinitionList(D, Sel(0, 24), tcUpperCase); },
                                "<DL><DT>HTML\r\n<DD>A markup\r\nlanguage\r\n</DL>", 43},
                      TTagCase_{"DefinitionOfWholeLines", "T\r\nD\r\nx",
                                [](TEditStream& D) { return InsertDefinitionList(D, Sel(0, 6), tcLowerCase); },
                                "<dl><dt>T\r\n<dd>D\r\n</dl>\r\nx", 25},
                      TTagCase_{"DefinitionOfOneLineWaitsForTheDefinition", "Term rest",
                                [](TEditStream& D) { return InsertDefinitionList(D, Sel(0, 4), tcUpperCase); },
                                "<DL><DT>Term\r\n<DD>\r\n</DL> rest", 18},
                      TTagCase_{"DefinitionOfOneWholeLine", "Term\r\n",
                                [](TEditStream& D) { return InsertDefinitionList(D, Sel(0, 6), tcUpperCase); },
                                "<DL><DT>Term\r\n<DD>\r\n</DL>\r\n", 18}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// Tags are matched whatever their case. FindTitle deletes "My page" at 13, just past
// "<Html><Title>" (6 + 7). The body tag then starts at 21 (6 + 7 + 8) and is deleted whole.
TEST_F(HTMLTagsTest, BodyTagAndTitleAreFoundWhateverTheirCase) {
  TEditStream& Doc = Open("<Html><Title>My page</tItle><BODY link=\"red\">text</body>");
  EXPECT_EQ(GetBodyTag(Doc), "<BODY link=\"red\">");
  EXPECT_EQ(GetTitle(Doc), "My page");
  std::string S;
  std::int32_t Pos = -1;
  ASSERT_TRUE(FindTitle(Doc, S, true, Pos));
  EXPECT_EQ(Pos, 13);
  EXPECT_EQ(Text(), "<Html><Title></tItle><BODY link=\"red\">text</body>");
  ASSERT_TRUE(FindBodyTag(Doc, S, true, Pos));
  EXPECT_EQ(Pos, 21);
  EXPECT_EQ(Text(), "<Html><Title></tItle>text</body>");
}

// An unclosed title, a body tag without '>', or a close before an open gives empty strings, and
// nothing is written. "<BODY> <TITLE></TITLE>" has a body tag but an empty title.
TEST_F(HTMLTagsTest, MissingTagsGiveEmptyStringsAndChangeNothing) {
  struct TRow {
    const char* Text;
    const char* Body;
    const char* Title;
  };
  for (const TRow& Row : {TRow{"", "", ""}, TRow{"<TITLE>open", "", ""}, TRow{"<BODY no end", "", ""},
                          TRow{"<BODY> <TITLE></TITLE>", "<BODY>", ""}, TRow{"</TITLE><TITLE>x", "", ""}}) {
    TEditStream& Doc = Open(Row.Text);
    EXPECT_EQ(GetBodyTag(Doc), Row.Body) << Row.Text;
    EXPECT_EQ(GetTitle(Doc), Row.Title) << Row.Text;
    std::string S = "kept";
    std::int32_t Pos = 0;
    if (std::string(Row.Body).empty()) {
      EXPECT_FALSE(FindBodyTag(Doc, S, true, Pos)) << Row.Text;
    }
    EXPECT_EQ(Text(), Row.Text);
  }
}

// The two tags, "<br>" and the P tag with its quoted attribute all go, while the CRLF stays. The
// caret goes to 0 and FirstChanged is 2, the first '<'.
TEST_F(HTMLTagsTest, RemoveAllTagsConfirmedLeavesOnlyTheLetters) {
  TEditStream& Doc = Open("ab<B>c</B>d<br>\r\n<P ALIGN=\"center\">e");
  TScriptedPrompter Prompter;
  Prompter.ExpectMessage(HTMLTagMessages::RemoveAllTags, TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  const TTagResult Result = RemoveTags(Doc, At(7), foDown, Prompter);
  EXPECT_EQ(Text(), "abcd\r\ne");
  EXPECT_EQ(Result.Caret, 0);
  EXPECT_EQ(Result.FirstChanged, 2);
}

// No and Cancel both decline: caret 3 is returned, and the document reports neither a change nor a
// modification.
TEST_F(HTMLTagsTest, RemoveAllTagsDeclinedChangesNothing) {
  for (const TModalResult Answer : {TModalResult::mrNo, TModalResult::mrCancel}) {
    TEditStream& Doc = Open("a<B>b</B>");
    TScriptedPrompter Prompter;
    Prompter.ExpectMessage(HTMLTagMessages::RemoveAllTags, TMsgDlgType::mtConfirmation, mbYesNo, Answer);
    const TTagResult Result = RemoveTags(Doc, At(3), foDown, Prompter);
    EXPECT_EQ(Text(), "a<B>b</B>");
    EXPECT_EQ(Result.Caret, 3);
    EXPECT_FALSE(Result.Changed());
    EXPECT_FALSE(Doc.Modified());
  }
}

// The '<' before " y" has no later '>', so it is plain text and stays.
TEST_F(HTMLTagsTest, RemoveTagsKeepsALessThanWithoutALaterGreaterThan) {
  TEditStream& Doc = Open("<I>x</I> < y");
  TScriptedPrompter Prompter;
  Prompter.ExpectMessage(HTMLTagMessages::RemoveAllTags, TMsgDlgType::mtConfirmation, mbYesNo, TModalResult::mrYes);
  RemoveTags(Doc, At(0), foDown, Prompter);
  EXPECT_EQ(Text(), "x < y");
}

// With a selection nothing is asked, and only tags lying wholly inside it go.
TEST_F(HTMLTagsTest, RemoveTagsInASelection) {
  // Only tags whose '<' and '>' both lie in the selection go. Without foDown the caret goes to the
  // shrunken end: 10 - 7 = 3.
  struct TRow {
    const char* Name;
    std::string Before;
    std::int32_t Start, End;
    TFindOptions Options;
    std::string After;
    std::int32_t Caret;
  };
  const TRow Rows[] = {
      {"InsideOnly", "<P>a<B>b</B>c</P>", 3, 13, foDown, "<P>abc</P>", 3},
      {"TagAcrossTheEndStays", "a<B>b</B>c", 0, 7, foDown, "ab</B>c", 0},
      {"TagEndingAtTheEndGoes", "a<B>b</B>c", 0, 9, foDown, "abc", 0},
      {"TagJustPastTheEndStays", "<B>b</B><I>", 0, 8, foDown, "b<I>", 0},
      {"UpwardsCaretAtTheMovedEnd", "x<B>b</B>y", 0, 10, 0, "xby", 3},
      {"UnclosedLessThanStays", "a < b", 0, 5, foDown, "a < b", 0},
  };
  for (const TRow& Row : Rows) {
    TEditStream& Doc = Open(Row.Before);
    TScriptedPrompter Prompter;
    const TTagResult Result = RemoveTags(Doc, Sel(Row.Start, Row.End), Row.Options, Prompter);
    EXPECT_EQ(Text(), Row.After) << Row.Name;
    EXPECT_EQ(Result.Caret, Row.Caret) << Row.Name;
    // A selection means the prompter is never asked.
    EXPECT_TRUE(Prompter.History().empty()) << Row.Name;
  }
}

TEST_F(HTMLTagsTest, InsertFileGoesInWholeInPieces) {
  // Three pieces and a bit, with every byte value, into the middle of a line.
  std::string Bytes;
  // I * 7 % 256 runs through all 256 byte values over any 256 consecutive I, because 7 and 256
  // share no factor. The returned caret is the insert position plus the file size.
  for (int I = 0; I < 3 * InsertFilePieceSize + 17; ++I) Bytes += static_cast<char>(I * 7 % 256);
  const std::string Name = WriteFile("part.htm", Bytes);
  TEditStream& Doc = Open("<P>\r\n</P>");
  EXPECT_EQ(InsertFile(Doc, 5, Name), 5 + static_cast<std::int32_t>(Bytes.size()));
  EXPECT_EQ(Text(), "<P>\r\n" + Bytes + "</P>");
  Doc.CheckInvariants();
}

TEST_F(HTMLTagsTest, InsertFileThatCannotBeReadInsertsNothing) {
  TEditStream& Doc = Open("text");
  // Both a missing file and a directory throw EFOpenError with nothing inserted. An empty file
  // returns the same position and changes nothing.
  EXPECT_THROW(InsertFile(Doc, 2, Dir.filePath("missing.htm").toStdString()), EFOpenError);
  EXPECT_THROW(InsertFile(Doc, 2, Dir.path().toStdString()), EFOpenError);
  EXPECT_EQ(Text(), "text");
  EXPECT_FALSE(Doc.Modified());
  EXPECT_EQ(InsertFile(Doc, 2, WriteFile("empty.htm", "")), 2);
  EXPECT_EQ(Text(), "text");
}

// Large texts: tags and line breaks lie across the edit stream's cache
// window and the search's chunks; a plain string model gives the answer.
std::string RemoveTagsModel(std::string S, std::size_t From, std::size_t End, bool Bounded) {
  for (;;) {
    const auto Open = S.find('<', From);
    if (Open == std::string::npos || (Bounded && Open >= End)) return S;
    const auto Close = S.find('>', Open);
    if (Close == std::string::npos || (Bounded && Close + 1 > End)) return S;
    S.erase(Open, Close - Open + 1);
    End -= Close - Open + 1;
    From = Open;
  }
}

// Pieces are appended until at least Length bytes exist, so the result may run a few bytes past
// Length; the pieces include stray '<' and '>' bytes and lone '\n' line ends.
std::string RandomMarkup(unsigned Seed, std::size_t Length) {
  std::mt19937 Random(Seed);
  const char* Pieces[] = {"<B>", "</B>", "<", ">", "text ", "\r\n", "<P ALIGN=\"left\">", "x", "\n", "<<>"};
  std::string S;
  while (S.size() < Length) S += Pieces[Random() % std::size(Pieces)];
  return S;
}

TEST_F(HTMLTagsTest, RemoveTagsOnLargeTextsMatchesAStringModel) {
  for (unsigned Seed = 1; Seed <= 4; ++Seed) {
    const std::string Before = RandomMarkup(Seed, 150000);
    TScriptedPrompter Prompter;
    Prompter.ExpectMessage(HTMLTagMessages::RemoveAllTags, TModalResult::mrYes);
    // Each Open starts afresh from Before. The second call has a selection and asks nothing, so
    // one scripted Yes serves both calls.
    RemoveTags(Open(Before), At(0), foDown, Prompter);
    EXPECT_EQ(Text(), RemoveTagsModel(Before, 0, Before.size(), false)) << "seed " << Seed;

    // The selection start, 5000 to 8000 depending on the seed, and the fixed end 140000 fall at
    // arbitrary places inside the markup.
    const std::int32_t Start = 4000 + static_cast<std::int32_t>(Seed) * 1000, End = 140000;
    RemoveTags(Open(Before), Sel(Start, End), foDown, Prompter);
    EXPECT_EQ(Text(), RemoveTagsModel(Before, static_cast<std::size_t>(Start), End, true)) << "seed " << Seed;
    Doc->CheckInvariants();
  }
}

TEST_F(HTMLTagsTest, ListOfManyLinesHasOneItemPerLine) {
  std::string Before, Expected = "<ol>\r\n";
  for (int I = 0; I < 20000; ++I) {
    const std::string Line = "item " + std::to_string(I);
    Before += Line + "\r\n";
    Expected += "<li>" + Line + "\r\n";
  }
  Expected += "</ol>\r\n";
  TEditStream& Doc = Open(Before + "after");
  // The selection ends after the last CRLF, so "after" is not made an item and the caret lands at
  // its start.
  const TTagResult Result = InsertList(Doc, Sel(0, static_cast<std::int32_t>(Before.size())), true, tcLowerCase);
  EXPECT_EQ(Text(), Expected + "after");
  EXPECT_EQ(Result.Caret, static_cast<std::int32_t>(Expected.size()));
  Doc.CheckInvariants();
}

// Only tcLowerCase lowers the text; tcUpperCase and the unknown value 7 leave these already
// upper-case tags as written.
TEST(HTMLTagCaseTest, OnlyOneMeansLowerCase) {
  EXPECT_EQ(Cased("</BODY>", tcLowerCase), "</body>");
  EXPECT_EQ(Cased("<LI>\r\n", tcUpperCase), "<LI>\r\n");
  EXPECT_EQ(Cased("<OL>", 7), "<OL>");
}

}  // namespace
}  // namespace vesnor
