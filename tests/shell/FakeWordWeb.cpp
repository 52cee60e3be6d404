// A thesaurus library standing in for the outside program's: it answers
// "better <word>" and asks for the replacement, except for the word "keep",
// where the user is taken to have cancelled. It records its last call.
#include <cstdio>
#include <cstring>

namespace {
int LastMode = -1;
void* LastWindow = nullptr;
std::size_t LastWordLength = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) int ShowModalWordWeb(char* word, char* answer, int mode, void* window) {
  LastMode = mode;
  LastWindow = window;
  LastWordLength = std::strlen(word);
  if (std::strcmp(word, "keep") == 0) return 0;
  std::snprintf(answer, 256, "better %s", word);
  return 1;
}

__attribute__((visibility("default"))) int FakeWordWebLastMode() { return LastMode; }
__attribute__((visibility("default"))) void* FakeWordWebLastWindow() { return LastWindow; }
__attribute__((visibility("default"))) std::size_t FakeWordWebLastWordLength() { return LastWordLength; }
}
