/*
 * Tests Decode, which turns caret notation into characters. ^p or ^P becomes the document's line
 * end, CR LF or LF by the second argument, and ^t or ^T becomes a tab. ^^ gives a caret that is
 * not read again, and a caret before any other character is dropped while the character stays. A
 * caret at the end of the text is kept.
 */
#include "markup/CaretNotation.h"

#include <gtest/gtest.h>

#include <ostream>

namespace vesnor {
namespace {

struct TDecodeCase {
  const char* Name;
  const char* Text;
  const char* CrLf;  // decoded for a CR LF document
  const char* Lf;    // decoded for an LF document
};

// Lets gtest name each case in its output.
void PrintTo(const TDecodeCase& c, std::ostream* os) { *os << c.Name; }

class CaretNotation : public ::testing::TestWithParam<TDecodeCase> {};

TEST_P(CaretNotation, DecodesWithTheDocumentsLineEnd) {
  EXPECT_EQ(Decode(GetParam().Text, TLineEnd::leCRLF).toStdString(), GetParam().CrLf);
  EXPECT_EQ(Decode(GetParam().Text, TLineEnd::leLF).toStdString(), GetParam().Lf);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaretNotation,
                         ::testing::Values(TDecodeCase{"empty", "", "", ""}, TDecodeCase{"plain", "<P>", "<P>", "<P>"},
                                           TDecodeCase{"default_paragraph", "^p<P>^p", "\r\n<P>\r\n", "\n<P>\n"},
                                           TDecodeCase{"upper_case_letters", "^P^T", "\r\n\t", "\n\t"},
                                           TDecodeCase{"tab", "a^tb", "a\tb", "a\tb"},
                                           TDecodeCase{"caret_before_x_then_a_line_end", "^x^p", "x\r\n", "x\n"},
                                           TDecodeCase{"other_character_drops_the_caret", "^x^<", "x<", "x<"},
                                           TDecodeCase{"caret_before_caret", "^^p", "^p", "^p"},
                                           TDecodeCase{"final_caret_kept", "a^", "a^", "a^"},
                                           TDecodeCase{"lone_caret", "^", "^", "^"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace vesnor
