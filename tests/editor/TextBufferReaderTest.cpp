// The tag finder on a real document: a file opened as the edit stream's
// source, edited, and read through its window of 4 KiB.
#include "editor/TextBufferReader.h"
#include "syntax/HTMLTagFinder.h"
#include "textengine/ByteStream.h"
#include "textengine/EditStream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace vesnor {
namespace {

TEST(TextBufferReader, TheTagFinderReadsTheEditedDocument) {
  QTemporaryDir Dir;
  const std::string Name = Dir.filePath("page.htm").toStdString();
  std::string Body;
  for (int I = 0; I < 2000; ++I) Body += "<p class=\"row\">line " + std::to_string(I) + " <b>bold</b></p>\r\n";
  std::ofstream(Name, std::ios::binary) << "<div>\r\n" << Body << "</div>\r\n";
  TEditStream Doc;
  Doc.SetStream(std::make_unique<TFileStream>(Name, TFileMode::fmOpenRead));
  TTextBufferReader Reader(Doc);
  TSafePointSource States(Reader);

  const auto Pair = HTMLTagFinder::MatchingTag(Reader, 1, States);
  ASSERT_TRUE(Pair);
  EXPECT_EQ(Pair->Match.Start, Doc.Size() - 8);

  // An edit still pending in the window counts: a second "<div>" at the
  // start now takes the old end tag.
  Doc.InsertString("<div>", 0);
  const auto Inner = HTMLTagFinder::MatchingTag(Reader, 6, States);
  ASSERT_TRUE(Inner);
  EXPECT_EQ(Inner->Match.Start, Doc.Size() - 8);
  EXPECT_FALSE(HTMLTagFinder::MatchingTag(Reader, 1, States));
  EXPECT_EQ(HTMLTagFinder::OpenElementBefore(Reader, 12, States), "div");
  EXPECT_EQ(HTMLTagFinder::OpenElementBefore(Reader, 12 + 20, States), "p");
}

}  // namespace
}  // namespace vesnor
