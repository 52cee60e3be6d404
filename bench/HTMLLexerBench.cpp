// Throughput of the HTML lexer in processor time, beside a memchr scan for
// line feeds over the same bytes in memory, run interleaved: each round
// runs every step once, and each figure is the best of the rounds.
//   memchr           counting line feeds with memchr (the baseline)
//   advance, whole   the state after all bytes, one call
//   advance, lines   the state line by line: the walk between kept states
//   lex, lines       runs of every line from the state before it: painting
// Line starts are found before the clock runs. Two texts: the generated
// page of the other benchmarks (a tag every few words), and a page of
// prose, a style sheet, a script, comments and entities.
//
//   htmllexer_bench [--size 32M] [--rounds 5]
#include "BenchFiles.h"
#include "syntax/HTMLLexer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

using namespace vesnor;
namespace fs = std::filesystem;

namespace {

const char* const MixedPage = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Garden &amp; River &ndash; notes</title>
<style>
body { font-family: sans-serif; margin: 0 2em; }
p > a[href^="http"] { color: #036; }
</style>
<script>
function show(id) { var e = document.getElementById(id); if (e && e.style.display != "none") e.style.display = "none"; }
document.write("<p>" + navigator.userAgent + "</p>");
</script>
</head>
<body bgcolor="#FFFFFF" onload="show('menu')">
<!-- navigation -- kept in one place -->
<table width="100%" border=0 cellpadding=4>
<tr><td valign=top><a href="index.htm">Home</a> | <a href='links.htm'>Links</a></td></tr>
</table>
<h1>Notes from the garden</h1>
<p>The river rose again this week, and the stone bridge near the old market was closed for two days. Water
reached the third step of the castle garden; the silver birches stood in it up to their knees.
&copy; 1997 the garden society.</p>
<p>Prices: apples 2&nbsp;&euro; a kilo, pears 3&#8364;, plums &lt; 1 &euro; &mdash; cheaper than last year
&amp; sweeter.</p>
<img src="images/river.gif" width=320 height=200 alt="The river at the bridge">
<ul>
<li>Plant the bulbs before the first frost.
<li>Cut the roses back to three eyes.
<li>Keep the paths clear of leaves.
</ul>
<p>More text that is mostly prose with few tags: the paper mill downstream has agreed to open its sluice
gates earlier next spring, so that the meadows north of the town do not flood as they did in April.</p>
</body>
</html>
)PAGE";

std::string GeneratedPage(std::int64_t Size) {
  const fs::path Path = fs::temp_directory_path() / "htmllexer-bench.htm";
  bench::GenerateHtml(Path.string(), Size);
  std::ifstream In(Path, std::ios::binary);
  std::string Text(std::istreambuf_iterator<char>(In), {});
  fs::remove(Path);
  return Text;
}

std::string RepeatedPage(std::int64_t Size) {
  std::string Text;
  Text.reserve(static_cast<std::size_t>(Size));
  while (static_cast<std::int64_t>(Text.size()) < Size) Text += MixedPage;
  return Text;
}

std::int64_t ParseSize(const std::string& S) {
  const char Unit = S.empty() ? ' ' : S.back();
  const std::int64_t N = std::stoll(S);
  return Unit == 'G' ? N << 30 : Unit == 'M' ? N << 20 : Unit == 'K' ? N << 10 : N;
}

double CpuSeconds(const std::function<void()>& Work) {
  const std::clock_t Start = std::clock();
  Work();
  return static_cast<double>(std::clock() - Start) / CLOCKS_PER_SEC;
}

struct TStep {
  const char* Name;
  std::function<void()> Work;
  double Best = 1e9;
};

void Measure(const char* Title, const std::string& Text, int Rounds) {
  std::vector<std::pair<std::size_t, std::size_t>> Lines;  // start, length with the line feed
  for (std::size_t Start = 0; Start < Text.size();) {
    const void* Feed = std::memchr(Text.data() + Start, '\n', Text.size() - Start);
    const std::size_t End =
        Feed ? static_cast<std::size_t>(static_cast<const char*>(Feed) - Text.data()) + 1 : Text.size();
    Lines.emplace_back(Start, End - Start);
    Start = End;
  }
  // What the steps find goes into Check, so none of them is left out.
  std::size_t Check = 0, Runs = 0;
  std::vector<THTMLRun> LineRuns;
  LineRuns.reserve(256);
  std::vector<TStep> Steps = {
      {"memchr",
       [&] {
         std::size_t Feeds = 0;
         for (const char *P = Text.data(), *End = P + Text.size();
              (P = static_cast<const char*>(std::memchr(P, '\n', static_cast<std::size_t>(End - P)))); ++P)
           ++Feeds;
         Check += Feeds;
       }},
      {"advance, whole",
       [&] {
         THTMLLexState State;
         HTMLLexer::Advance(Text.data(), Text.size(), State);
         Check += State.Mode;
       }},
      {"advance, lines",
       [&] {
         THTMLLexState State;
         for (const auto& [Start, Length] : Lines) HTMLLexer::Advance(Text.data() + Start, Length, State);
         Check += State.Mode;
       }},
      {"lex, lines",
       [&] {
         THTMLLexState State;
         Runs = 0;
         for (const auto& [Start, Length] : Lines) {
           HTMLLexer::Lex(Text.data() + Start, Length, Length, State, LineRuns);
           Runs += LineRuns.size();
         }
         Check += State.Mode + Runs;
       }},
  };
  for (int Round = 0; Round < Rounds; ++Round)
    for (TStep& Step : Steps) Step.Best = std::min(Step.Best, CpuSeconds(Step.Work));

  const double MiB = static_cast<double>(Text.size()) / (1 << 20);
  const double LineBytes = static_cast<double>(Text.size()) / static_cast<double>(Lines.size());
  std::printf("\n%s: %.0f MiB, %zu lines of %.0f bytes on average, %.1f runs per line\n", Title, MiB, Lines.size(),
              LineBytes, static_cast<double>(Runs) / static_cast<double>(Lines.size()));
  std::printf("  %-16s %12s %12s %14s %22s\n", "step", "cpu ms", "MiB/s", "ratio", "256 lines of the text");
  const double Base = Steps.front().Best;
  for (const TStep& S : Steps)
    std::printf("  %-16s %12.1f %12.0f %13.1fx %19.1f us\n", S.Name, S.Best * 1e3, MiB / S.Best, S.Best / Base,
                S.Best / static_cast<double>(Lines.size()) * 256 * 1e6);
  std::printf("  (check %zu)\n", Check);
}

}  // namespace

int main(int Argc, char** Argv) {
  std::int64_t Size = 32 << 20;
  int Rounds = 5;
  for (int I = 1; I < Argc; ++I) {
    const std::string A = Argv[I];
    if (A == "--size" && I + 1 < Argc)
      Size = ParseSize(Argv[++I]);
    else if (A == "--rounds" && I + 1 < Argc)
      Rounds = std::max(1, std::stoi(Argv[++I]));
    else {
      std::cerr << "usage: htmllexer_bench [--size 32M] [--rounds 5]\n";
      return 2;
    }
  }
  std::printf("HTML lexer: processor time, best of %d interleaved rounds\n", Rounds);
  Measure("generated page", GeneratedPage(Size), Rounds);
  Measure("page of prose, style, script", RepeatedPage(Size), Rounds);
  return 0;
}
