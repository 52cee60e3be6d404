#pragma once
// The size of an image file, for the width and height of an image tag.

#include <QString>

#include <optional>

namespace vesnor {

// Width and height of a GIF image from its header (little-endian 16-bit
// values at offsets 6 and 8). Names whose extension does not begin with
// ".gif", and files that cannot be read or are shorter than a header, give
// false and leave the outputs untouched.
bool GifSize(const QString& fileName, int& width, int& height);

struct TImageSize {
  int Width = 0;
  int Height = 0;
  bool operator==(const TImageSize&) const = default;
};

// The size of a GIF (as GifSize reads it), PNG (".png") or JPEG (".jpg",
// ".jpeg") image, extensions in any case; nullopt for other names and for
// files that cannot be read or are not what their name says.
std::optional<TImageSize> ImageSize(const QString& fileName);

}  // namespace vesnor
