/*
 * Opens SDL_ttf fonts, caches them and gives the painter a list to search for each character.
 * font() turns a file name into a path once, keeps the result in paths_ and passes it to open(),
 * which holds one font per path, pixel size and outline; other names go straight to the fallback.
 * chain() puts that font first and adds the fallbacks. The store owns its fonts, so callers must
 * not close them or use them once it is destroyed.
 */
#include "platform/render/FontStore.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace engine {
namespace render {
namespace {

// The path fopen() takes for a font file the log names, or empty when there is none.
std::string systemPathOf(const std::string& fontFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = FileUtils::isAbsolutePath(fontFile) || fontFile.rfind("assets/", 0) == 0
                           ? fontFile
                           : files->fullPathForFilename(fontFile);
    if (full.empty() || !files->isFileExist(full)) return std::string();
    return files->getSuitableFOpen(full);
}

// Font files end in ".ttf" or ".otf" (any case); any other name is a system font's.
bool isFontFileName(const std::string& name) {
    // At least five characters: "a.ttf" names a file, a bare ".ttf" does not.
    if (name.size() < 5) return false;
    std::string end = name.substr(name.size() - 4);
    for (char& c : end) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".ttf" || end == ".otf";
}

}  // namespace

std::string FontStore::fallbackFontFile() {
    return CLUBSIM_FALLBACK_FONT;
}

std::string FontStore::cjkFontFile() {
    return CLUBSIM_CJK_FONT;
}

FontStore::FontStore() {
    ready_ = TTF_Init() == 0;
    if (!ready_) log("FontStore: the font library does not start: %s", TTF_GetError());
}

FontStore::~FontStore() {
    // Fonts have to be closed before TTF_Quit() ends their library; null entries stand for failed
    // opens.
    for (auto& entry : fonts_) {
        if (entry.second) TTF_CloseFont(entry.second);
    }
    fonts_.clear();
    if (ready_) TTF_Quit();
}

TTF_Font* FontStore::open(const std::string& file, int pixelSize, int outline) {
    const Key key(file, pixelSize, outline);
    auto found = fonts_.find(key);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font) {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(font, outline);
    }
    // A failed open is stored as null too, so the same file, size and outline is not tried again.
    fonts_.emplace(key, font);
    return font;
}

TTF_Font* FontStore::font(const std::string& fontFile, int pixelSize, int outline) {
    if (!ready_) return nullptr;
    if (pixelSize < 1) pixelSize = 1;
    if (isFontFileName(fontFile)) {
        auto known = paths_.find(fontFile);
        if (known == paths_.end()) {
            std::string path = systemPathOf(fontFile);
            if (!path.empty() && !open(path, pixelSize, outline)) path.clear();
            if (path.empty())
                log("FontStore: font \"%s\" does not open; DejaVu Sans is used", fontFile.c_str());
            known = paths_.emplace(fontFile, path).first;
        }
        if (!known->second.empty()) {
            if (TTF_Font* font = open(known->second, pixelSize, outline)) return font;
        }
    }
    return open(fallbackFontFile(), pixelSize, outline);
}

std::vector<TTF_Font*> FontStore::chain(const std::string& fontFile, int pixelSize, int outline) {
    std::vector<TTF_Font*> fonts;
    auto add = [&fonts](TTF_Font* font) {
        if (font && std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.push_back(font);
    };
    add(font(fontFile, pixelSize, outline));
    if (!ready_) return fonts;
    // The clamp repeats the one in font(): a size of 0 becomes 1 in both, so the keys match and
    // add() sees the same pointer and drops the duplicate.
    add(open(fallbackFontFile(), pixelSize < 1 ? 1 : pixelSize, outline));
    add(open(cjkFontFile(), pixelSize < 1 ? 1 : pixelSize, outline));
    return fonts;
}

}  // namespace render
}  // namespace engine
