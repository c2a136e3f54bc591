#pragma once
// The fonts labels are drawn with: the font file a drawing names, opened once per pixel size
// and outline width. A font file that is missing or does not open is logged once and replaced
// by the fallback font (DejaVu Sans, installed with the build's packages); a drawing that names
// no file (empty, or a system font's name: anything not ending in ".ttf" or ".otf") uses
// the fallback directly. Characters a font lacks are drawn in the first font of its chain
// that has them: the font, DejaVu Sans, then the CJK font (WenQuanYi Micro Hei, also installed
// with the build's packages).
#include <map>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {
namespace render {

class FontStore {
public:
    FontStore();
    ~FontStore();
    FontStore(const FontStore&) = delete;
    FontStore& operator=(const FontStore&) = delete;

    // The font for a file (full path or a name to look up; else the fallback) at a pixel
    // size, outlined by the given pixels (0: plain). Null only when not even the fallback opens.
    TTF_Font* font(const std::string& fontFile, int pixelSize, int outline = 0);

    // The font, then the fallbacks for characters it lacks, each once (those that open).
    std::vector<TTF_Font*> chain(const std::string& fontFile, int pixelSize, int outline = 0);

    // The files the fallback fonts are read from.
    static std::string fallbackFontFile();
    static std::string cjkFontFile();

private:
    using Key = std::tuple<std::string, int, int>;
    TTF_Font* open(const std::string& file, int pixelSize, int outline);

    bool ready_ = false;
    std::map<Key, TTF_Font*> fonts_;
    // Each font file the log named: the path it opens from, or empty for the fallback (so a
    // missing file is looked up and logged once).
    std::map<std::string, std::string> paths_;
};

}  // namespace render
}  // namespace engine
