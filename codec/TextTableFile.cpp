// The text table's file ("res/texts/text.dat", one bare QuorvelLib::Texts record): read here,
// beside the other record decoders, so that the framework's text table needs no Thrift of its own.
#include <string>

#include "codec/Thriftserialize.h"
#include "framework/TextManager.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace QuorvelLib {

void TextManager::loadTexts(const char* path) {
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path ? path : "");
    // Decoded over the table held so far: the maps the file carries replace theirs, and a file
    // that does not decode leaves the table exactly as it was.
    if (!Thriftserialize::deserialize(&m_texts, fullPath.c_str())) {
        engine::log("loadTexts: no text table read from %s", path ? path : "");
        return;
    }
    textsLoaded();
}

}  // namespace QuorvelLib
