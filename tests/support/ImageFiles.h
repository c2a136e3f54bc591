#pragma once
// Picture files for tests: the bytes of a PNG or a JPEG file of a chosen pixel size (headers
// that say the size, no pixel data worth decoding).
#include <string>

namespace testsupport {

// Signature, an IHDR chunk with the size (8-bit RGBA), an IEND chunk; chunk CRCs are correct.
std::string pngBytes(int width, int height);
// Start of image, a JFIF header, a baseline start-of-frame segment with the size, end of image.
std::string jpegBytes(int width, int height);

}  // namespace testsupport
