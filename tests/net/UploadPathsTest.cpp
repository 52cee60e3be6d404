// The name arithmetic of an upload: filter entries, remote names and the
// steps from one remote directory to the next.
#include "NetTestSupport.h"

#include "net/UploadPaths.h"

#include <gtest/gtest.h>

namespace vesnor {
namespace {

TEST(UploadPathsTest, FilterEntriesAndTheFilesInThem) {
  struct Row {
    const char* rel;
    const char* entry;
    const char* directory;
    const char* name;
  };
  // Each row links a relative local path with its filter entry, the remote directory that entry
  // stands for and the bare file name. For example, "a\\b\\c.htm" gives "root:\\a\\b\\", "\\a\\b"
  // and "c.htm", and a file in the root gives an empty directory.
  const Row rows[] = {
      {"index.htm", "root:\\", "", "index.htm"},
      {"sub\\a.htm", "root:\\sub\\", "\\sub", "a.htm"},
      {"a\\b\\c.htm", "root:\\a\\b\\", "\\a\\b", "c.htm"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.rel);
    EXPECT_EQ(UploadFilterEntry(row.rel), row.entry);
    EXPECT_EQ(UploadEntryDirectory(row.entry), row.directory);
    EXPECT_EQ(UploadFileName(row.rel), row.name);
    // Joining an entry with a file name must give back the relative path, so splitting a path into
    // entry and name round-trips.
    EXPECT_EQ(UploadEntryFile(row.entry, row.name), row.rel);
  }
}

TEST(UploadPathsTest, OnlyALowerCaseHtmEndingGetsAnL) {
  struct Row {
    const char* local;
    const char* remote;
  };
  // Only an exact lower-case ".htm" at the very end gains the "l". Upper or mixed case, ".htm"
  // inside the name and ".shtm" stay unchanged, while a bare ".htm" becomes ".html".
  const Row rows[] = {
      {"index.htm", "index.html"}, {"A.HTM", "A.HTM"}, {"b.Htm", "b.Htm"}, {"c.html", "c.html"},
      {"d.htm.txt", "d.htm.txt"},  {".htm", ".html"},  {"htm", "htm"},     {"e.shtm", "e.shtm"},
  };
  for (const Row& row : rows) EXPECT_EQ(UploadRemoteName(row.local), row.remote) << row.local;
}

TEST(UploadPathsTest, StepsFromOneRemoteDirectoryToTheNext) {
  struct Row {
    const char* name;
    const char* ftpDirectory;
    const char* previous;  // empty: the first directory
    const char* entry;
    TRemoteDirectoryChange change;
  };
  // UpCount counts the "CWD .." steps and Steps counts all changes. For example, "up two, down
  // one" climbs out of a\\b twice and enters c, giving 2 and 3. A first move into a\\b under
  // "/www" enters the FTP directory, then a, then b, giving 3.
  const Row rows[] = {
      {"first, root, FTP directory", "/www", "", "root:\\", {"/www\\", 0, 1}},
      {"then down", "/www", "root:\\", "root:\\sub\\", {"sub\\", 0, 1}},
      {"across", "/www", "root:\\sub\\", "root:\\other\\", {"other\\", 1, 2}},
      {"first, below, no FTP directory", "", "", "root:\\sub\\", {"sub\\", 0, 1}},
      {"first, root, no FTP directory", "", "", "root:\\", {"", 0, 0}},
      {"up two, down one", "", "root:\\a\\b\\", "root:\\c\\", {"c\\", 2, 3}},
      {"back up to the root", "/site", "root:\\a\\b\\", "root:\\", {"", 2, 2}},
      {"relative FTP directory", "www", "", "root:\\a\\", {"www\\a\\", 0, 2}},
      {"first, deep", "/www", "", "root:\\a\\b\\", {"/www\\a\\b\\", 0, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TRemoteDirectoryChange change = PlanRemoteDirectoryChange(row.ftpDirectory, row.previous, row.entry);
    EXPECT_EQ(change.Target, row.change.Target);
    EXPECT_EQ(change.UpCount, row.change.UpCount);
    EXPECT_EQ(change.Steps, row.change.Steps);
  }
}

}  // namespace
}  // namespace vesnor
