#pragma once
// Base64 with the standard alphabet ("A-Z a-z 0-9 + /") and "=" padding.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Base64 {
public:
    static std::string encode(const unsigned char* bytes, size_t size);
    static std::string encode(const std::string& bytes);
    // Accepts padded and unpadded text; false (and out cleared) on any other character or on a
    // length that no encoding produces.
    static bool decode(const std::string& text, std::vector<unsigned char>& out);
};

}  // namespace engine
