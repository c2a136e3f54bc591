#include "codec/TextTableFile.h"

#include <string>

#include "codec/Thriftserialize.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"

namespace QuorvelLib {

bool loadTextTable(TextManager* texts, const char* path) {
    const char* name = path ? path : "";
    const std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(name);
    // Decoded over a copy of the table held so far: the maps the file carries replace theirs,
    // and a file that does not decode leaves the table exactly as it was.
    Texts read = texts->getTexts();
    if (!Thriftserialize::deserialize(&read, fullPath.c_str())) {
        engine::log("loadTexts: no text table read from %s", name);
        return false;
    }
    texts->takeLoadedTexts(read);
    return true;
}

}  // namespace QuorvelLib
