// vesnor [FILE...], --help and --version.
#include "shell/CommandLine.h"

#include "platform/BuildInfo.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

struct TLineCase {
  const char* Name;
  QStringList Arguments;  // after the program's name
  TStartAction Action;
  QStringList Files;
};
void PrintTo(const TLineCase& c, std::ostream* os) { *os << c.Name; }

class CommandLineCases : public ::testing::TestWithParam<TLineCase> {};

TEST_P(CommandLineCases, ActionAndFiles) {
  const TLineCase& c = GetParam();
  // The program's path comes first, as in a real argument list; the test expects the parser not to
  // count it as a file, so it never shows up in Files.
  const TCommandLine line = ParseCommandLine(QStringList{"/usr/bin/vesnor"} + c.Arguments);
  EXPECT_EQ(line.Action, c.Action);
  EXPECT_EQ(line.Files, c.Files);
}

// The last argument names each instance after its row's Name, so every Name must be unique and
// made of letters, digits and underscores only, as gtest requires.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineCases,
    ::testing::Values(
        TLineCase{"nothing_starts_as_always", {}, TStartAction::saOpen, {}},
        TLineCase{"files_in_their_order", {"b.htm", "/web/a.htm"}, TStartAction::saOpen, {"b.htm", "/web/a.htm"}},
        TLineCase{"help", {"--help"}, TStartAction::saHelp, {}},
        TLineCase{"short_help", {"-h"}, TStartAction::saHelp, {}},
        TLineCase{"version", {"--version"}, TStartAction::saVersion, {}},
        TLineCase{"short_version", {"-v"}, TStartAction::saVersion, {}},
        TLineCase{"help_among_files", {"a.htm", "--help"}, TStartAction::saHelp, {}},
        // Options of the window system are not known before it takes them out.
        TLineCase{
            "version_beside_an_unknown_option", {"-platform", "offscreen", "--version"}, TStartAction::saVersion, {}},
        TLineCase{"unknown_option", {"--frobnicate", "a.htm"}, TStartAction::saError, {}},
        TLineCase{"files_that_look_like_options_after_double_dash",
                  {"--", "--help", "-v"},
                  TStartAction::saOpen,
                  {"--help", "-v"}},
        TLineCase{"a_lone_dash_is_a_file", {"-"}, TStartAction::saOpen, {"-"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Text holds what the program prints for an action: the version line built from build::Version,
// the usage text, and for an unknown option a two-line error whose option name has its leading
// dashes removed ("--frobnicate" shows as 'frobnicate').
TEST(CommandLine, PrintedTexts) {
  EXPECT_EQ(ParseCommandLine({"vesnor", "--version"}).Text, QStringLiteral("Vesnor %1\n").arg(build::Version));
  const QString help = ParseCommandLine({"vesnor", "--help"}).Text;
  EXPECT_TRUE(help.startsWith("Usage: vesnor [OPTION]... [FILE]...\n")) << help.toStdString();
  EXPECT_TRUE(help.contains("  -v, --version  show the version and exit\n"));
  EXPECT_EQ(ParseCommandLine({"vesnor", "--frobnicate"}).Text,
            "vesnor: Unknown option 'frobnicate'.\nTry 'vesnor --help' for more information.\n");
}

// Each relative name is joined to the given directory and "." and ".." are folded away:
// "sub/../b.htm" becomes /home/ann/site/b.htm and "../c.htm" climbs to /home/ann/c.htm. Absolute
// names stay as they are, and "-" is taken as an ordinary file name.
TEST(CommandLine, FilesBecomeAbsolute) {
  EXPECT_EQ(AbsoluteFiles({"a.htm", "sub/../b.htm", "../c.htm", "/web/d.htm", "-"}, "/home/ann/site"),
            (QStringList{"/home/ann/site/a.htm", "/home/ann/site/b.htm", "/home/ann/c.htm", "/web/d.htm",
                         "/home/ann/site/-"}));
}

}  // namespace
}  // namespace vesnor
