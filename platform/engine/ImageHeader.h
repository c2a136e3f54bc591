#pragma once
// Reads the pixel size of a picture from the header of its file, without decoding the pixels:
// PNG (the IHDR chunk that follows the signature) and JPEG (the first start-of-frame segment).
// Anything else, or a header that is cut short or damaged, is not a picture.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class ImageHeader {
public:
    enum class Format { Unknown, Png, Jpeg };

    // The header of the bytes; isValid() is false when they are not a picture we can read.
    static ImageHeader read(const unsigned char* bytes, size_t size);

    bool isValid() const { return format_ != Format::Unknown; }
    Format getFormat() const { return format_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    static const char* formatName(Format format);

private:
    static ImageHeader readPng(const unsigned char* bytes, size_t size);
    static ImageHeader readJpeg(const unsigned char* bytes, size_t size);
    static ImageHeader make(Format format, uint32_t width, uint32_t height);

    Format format_ = Format::Unknown;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
