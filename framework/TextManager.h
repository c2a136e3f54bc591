#pragma once
// The numbered, multi-language text table ("res/texts/text.dat"): every user-facing wording by
// its integer id or symbolic name, in the current language. Lookups never fail: a missing text
// comes back as a marker that names the problem. One process-wide instance.
#include <string>

#include "TextSystem_types.h"
#include "platform/engine/Ref.h"

namespace QuorvelLib {

class TextManager : public engine::Ref {
public:
    static TextManager* sharedTextManager();

    ~TextManager() override;

    virtual Texts& getTexts() { return m_texts; }
    // Copies the three maps and their presence flags.
    virtual void setTexts(const Texts& texts);
    virtual const std::string& getLanguage() const { return m_language; }
    // Any code is accepted; lookups in a language the table lacks answer "NDL : <code>".
    virtual void setLanguage(const std::string& language) { m_language = language; }

    // Resolves the path through the search paths and decodes the table. Each map the file
    // carries replaces the one held so far; "|" becomes a line feed in every text but the
    // first of each id; the language becomes "EN". A file that is missing or does not decode
    // leaves the table as it was (empty at start-up), with a log line.
    void loadTexts(const char* path);

    std::string getText(int id);
    std::string getTextByName(const char* name);
    bool idExists(int id) const;
    bool isLangExist(const char* language) const;

private:
    TextManager();

    Texts m_texts;
    std::string m_language;
};

// A text that the code writes as the Chinese game shows it (Chinese wording, or a separator that
// other languages write otherwise), in the current language. The table names it by that text
// itself ("names" of the table's source), so one key serves every language: for
// "CN" the text is itself; otherwise it is the named text's wording in the current language, or
// the text as written where the table has no such name (logged once per text) or lacks the
// language.
std::string fixedText(const char* chinese);

// A named constant holding such a text: it turns into the text in the current language wherever
// it is used as a std::string, so a constant keeps its one line and its uses.
// It cannot be copied, so that the compiler refuses it as a printf-style argument (where it would
// not turn into text): pass text().c_str() there.
struct FixedText {
    constexpr explicit FixedText(const char* chinese) : key(chinese) {}
    FixedText(const FixedText&) = delete;
    FixedText& operator=(const FixedText&) = delete;
    std::string text() const { return fixedText(key); }
    operator std::string() const { return text(); }

    const char* key;
};

}  // namespace QuorvelLib
