#pragma once

#include <QString>

namespace vesnor {

// Width and height of a GIF image from its header (little-endian 16-bit
// values at offsets 6 and 8). Names whose extension does not begin with
// ".gif", and files that cannot be read or are shorter than a header, give
// false and leave the outputs untouched.
bool GifSize(const QString& fileName, int& width, int& height);

}  // namespace vesnor
