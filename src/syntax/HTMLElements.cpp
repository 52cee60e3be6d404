#include "syntax/HTMLElements.h"

#include <algorithm>
#include <array>

namespace vesnor {

namespace {

constexpr std::array<std::string_view, RawElementCount> RawNames = {
    "", "plaintext", "script", "style", "textarea", "title", "xmp",
};

// HTML's void elements, and the older ones its parser still treats so.
constexpr std::array<std::string_view, 20> VoidNames = {
    "area",  "base",    "basefont", "bgsound", "br",   "col",  "embed", "frame", "hr",     "image",
    "img",   "input",   "isindex",  "keygen",  "link", "meta", "param", "source", "track", "wbr",
};

} // namespace

std::string_view RawElementName(THTMLRawElement Element)
{
    return RawNames[Element];
}

THTMLRawElement NextRawCandidate(THTMLRawElement From, std::uint8_t Matched, unsigned char C)
{
    const unsigned char Lower = LowerAscii(C);
    const std::string_view Prefix = RawNames[From].substr(0, Matched);
    for (int I = std::max<int>(From, rePlaintext); I < RawElementCount; ++I) {
        const std::string_view Name = RawNames[I];
        if (Name.substr(0, Matched) != Prefix) break; // sorted: no later name has the prefix
        if (Name.size() > Matched && static_cast<unsigned char>(Name[Matched]) == Lower)
            return static_cast<THTMLRawElement>(I);
    }
    return reNone;
}

bool SameTagName(std::string_view A, std::string_view B)
{
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
        return LowerAscii(static_cast<unsigned char>(X)) == LowerAscii(static_cast<unsigned char>(Y));
    });
}

bool IsVoidElement(std::string_view Name)
{
    return std::any_of(VoidNames.begin(), VoidNames.end(), [Name](std::string_view V) { return SameTagName(Name, V); });
}

} // namespace vesnor
