/*
 * Holds the text table and the current language, and answers lookups by id, by name or by the
 * Chinese wording itself. loadTexts decodes the file into m_texts and selects the language; a
 * lookup then goes from name to id, from id to a row of wordings, and from language to a column in
 * that row. TextManager's own lookups answer problems with a marker text, whereas fixedText falls
 * back to the text it was given. A runtime reset empties the table, the language and the record of
 * reported texts.
 */
#include "framework/TextManager.h"

#include <set>

#include "codec/Thriftserialize.h"
#include "framework/StringUtils.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace QuorvelLib {

namespace {

// The fixed texts already reported missing from the table, so a label set every frame logs once.
std::set<std::string>& reportedMissing() {
    static std::set<std::string> reported;
    return reported;
}

}  // namespace

TextManager* TextManager::sharedTextManager() {
    static TextManager* shared = nullptr;
    if (!shared) {
        shared = new TextManager();
        // Registered once, together with the creation. The reset clears the contents and keeps the
        // object, so pointers from earlier calls stay valid.
        engine::Runtime::onReset([] {
            shared->m_texts = Texts();
            shared->m_language.clear();
            reportedMissing().clear();
        });
    }
    return shared;
}

TextManager::TextManager() = default;

TextManager::~TextManager() = default;

// Takes the wordings as they are: unlike loadTexts it turns no "|" into a line feed and leaves the
// language unchanged.
void TextManager::setTexts(const Texts& texts) {
    m_texts.m_id2String = texts.m_id2String;
    m_texts.m_name2Id = texts.m_name2Id;
    m_texts.m_lang2Id = texts.m_lang2Id;
    m_texts.__isset = texts.__isset;
}

void TextManager::loadTexts(const char* path) {
    std::string fullPath = engine::FileUtils::getInstance()->fullPathForFilename(path ? path : "");
    if (!Thriftserialize::deserialize(&m_texts, fullPath.c_str())) {
        engine::log("loadTexts: no text table read from %s", path ? path : "");
        return;
    }
    // Line breaks are stored as "|"; the first column keeps the text exactly as stored.
    for (auto& entry : m_texts.m_id2String) {
        std::vector<std::string>& texts = entry.second.m_langString;
        for (size_t i = 1; i < texts.size(); ++i) texts[i] = replace(texts[i], "|", "\n");
    }
    // Reached only after a successful decode, and it overrides an earlier setLanguage, so another
    // language has to be set after loading.
    m_language = "EN";
}

// The order of the checks decides which marker appears: an unloaded table is reported even for id
// 0, and an unknown id before an unknown language. With "EN" mapped to 1, a known id gives the
// second text of its row.
std::string TextManager::getText(int id) {
    if (m_texts.m_lang2Id.empty()) return "LANGUAGE NOT LOADED";
    if (id == 0) return std::string();
    auto entry = m_texts.m_id2String.find(id);
    if (entry == m_texts.m_id2String.end()) return string_format("ND : %d", id);
    auto language = m_texts.m_lang2Id.find(m_language);
    if (language == m_texts.m_lang2Id.end()) return string_format("NDL : %s", m_language.c_str());
    const std::vector<std::string>& texts = entry->second.m_langString;
    int index = language->second;
    // A valid table has a text at every language index; a short list answers the empty text.
    if (index < 0 || size_t(index) >= texts.size()) return std::string();
    return texts[size_t(index)];
}

std::string TextManager::getTextByName(const char* name) {
    std::string key = name ? name : "";
    auto entry = m_texts.m_name2Id.find(key);
    // Before any load this marker appears instead of "LANGUAGE NOT LOADED", because the name is
    // looked up first.
    if (entry == m_texts.m_name2Id.end()) return string_format("NDID : %s", key.c_str());
    return getText(entry->second);
}

// Tells only that the row exists; getText may still answer with a language marker or the empty
// text.
bool TextManager::idExists(int id) const {
    return m_texts.m_id2String.count(id) != 0;
}

bool TextManager::isLangExist(const char* language) const {
    return m_texts.m_lang2Id.count(language ? language : "") != 0;
}

std::string fixedText(const char* chinese) {
    std::string key = chinese ? chinese : "";
    TextManager* manager = TextManager::sharedTextManager();
    const std::string& language = manager->getLanguage();
    if (language == "CN" || key.empty()) return key;
    const Texts& table = manager->getTexts();
    auto name = table.m_name2Id.find(key);
    if (name == table.m_name2Id.end()) {
        // An empty table (before the load, or a file that did not decode) has been logged already.
        if (!table.m_lang2Id.empty() && reportedMissing().insert(key).second)
            engine::log("fixedText: no text named %s in the table, shown as written", key.c_str());
        return key;
    }
    auto column = table.m_lang2Id.find(language);
    auto entry = table.m_id2String.find(name->second);
    if (column == table.m_lang2Id.end() || entry == table.m_id2String.end()) return key;
    const std::vector<std::string>& wordings = entry->second.m_langString;
    int index = column->second;
    if (index < 0 || size_t(index) >= wordings.size()) return key;
    return wordings[size_t(index)];
}

}  // namespace QuorvelLib
