/*
 * Builds a QuorvelLib::Texts table from a JSON source and can encode it as bytes. The source is
 * parsed, checked in the order columns, texts, names, and then copied out; this order matters
 * because the columns fix how many wordings a text needs and names may refer only to texts already
 * read. Problems found while building carry a JSON path to the offending value.
 */
#include "tools/records/TextTable.h"

#include <rapidjson/document.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <set>

#include "codec/Thriftserialize.h"
#include "tools/records/RecordJson.h"

namespace tools::records {

namespace {

// A decimal i32 with nothing else around it: "12", "-3".
bool textId(const std::string& text, int32_t* id) {
    // Skips one leading minus. Empty text and a lone minus both leave first equal to the size and
    // are refused on the next line.
    size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
    // The longest i32, -2147483648, has 11 characters. The limit also keeps strtoll far from
    // overflow, leaving cases such as 99999999999 to the range test.
    if (first == text.size() || text.size() > 11) return false;
    for (size_t i = first; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    errno = 0;
    long long n = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || n < INT32_MIN || n > INT32_MAX) return false;
    *id = int32_t(n);
    return true;
}

// Forms the key part of a path in messages, as in $.texts["12"].
std::string quoted(const std::string& key) {
    return "[\"" + key + "\"]";
}

bool build(const rapidjson::Document& source, QuorvelLib::Texts* out, std::string* error) {
    // Returns false so that a check can report and leave in one statement; error may be null.
    auto fail = [&](const std::string& path, const std::string& what) {
        if (error) *error = path + ": " + what;
        return false;
    };
    if (!source.IsObject()) return fail("$", "expected an object with \"columns\", \"texts\" and \"names\"");
    for (auto m = source.MemberBegin(); m != source.MemberEnd(); ++m) {
        const std::string name = m->name.GetString();
        // Refusing unknown members makes a misspelt "names" an error instead of a silently missing
        // section.
        if (name != "columns" && name != "texts" && name != "names")
            return fail("$." + name, "unknown member (the source has \"columns\", \"texts\" and \"names\")");
    }

    // Filled locally and copied to *out at the end, so a failed build leaves the caller's table as
    // it was.
    QuorvelLib::Texts texts;
    auto columns = source.FindMember("columns");
    if (columns == source.MemberEnd() || !columns->value.IsArray() || columns->value.Size() < 2)
        return fail("$.columns",
                    "expected an array of at least two column names: the id column and a language");
    // Column positions are stored as int16_t below, and this bound keeps that cast exact.
    if (columns->value.Size() > INT16_MAX) return fail("$.columns", "more columns than an i16 counts");
    for (rapidjson::SizeType i = 0; i < columns->value.Size(); ++i) {
        const rapidjson::Value& c = columns->value[i];
        const std::string path = "$.columns[" + std::to_string(i) + "]";
        if (!c.IsString()) return fail(path, "expected a column name");
        // Maps a column name to its position in each row. With columns id, en, fr the positions
        // are 0, 1, 2, and the text 12 with wordings Yes and Oui becomes the row 12, Yes, Oui, so
        // fr leads to Oui.
        if (!texts.m_lang2Id.emplace(c.GetString(), int16_t(i)).second)
            return fail(path, "column named twice");
    }
    // The first column holds the id, which comes from the member name and is not counted among the
    // wordings.
    const size_t wordings = columns->value.Size() - 1;

    auto entries = source.FindMember("texts");
    if (entries == source.MemberEnd() || !entries->value.IsObject())
        return fail("$.texts", "expected an object of texts by id");
    for (auto m = entries->value.MemberBegin(); m != entries->value.MemberEnd(); ++m) {
        const std::string key(m->name.GetString(), m->name.GetStringLength());
        const std::string path = "$.texts" + quoted(key);
        int32_t id = 0;
        if (!textId(key, &id)) return fail(path, "a text id is a decimal i32");
        // Compares numbers, not spellings, so 7 and 07 count as the same id.
        if (texts.m_id2String.count(id)) return fail(path, "text id " + std::to_string(id) + " given twice");
        QuorvelLib::AString row;
        // Written from the number, so a key spelt 07 is stored as 7.
        row.m_langString.push_back(std::to_string(id));
        const rapidjson::Value& v = m->value;
        // With a single language a plain string is enough; an array holding one string passes the
        // next branch as well.
        if (v.IsString() && wordings == 1) {
            row.m_langString.emplace_back(v.GetString(), v.GetStringLength());
        } else if (v.IsArray() && v.Size() == wordings) {
            for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
                if (!v[i].IsString()) return fail(path + "[" + std::to_string(i) + "]", "expected a wording");
                row.m_langString.emplace_back(v[i].GetString(), v[i].GetStringLength());
            }
        } else {
            return fail(path, wordings == 1 ? "expected the wording as a string"
                                            : "expected an array of " + std::to_string(wordings) +
                                                  " wordings, one per language column");
        }
        texts.m_id2String[id] = row;
    }

    auto names = source.FindMember("names");
    // Names may be left out, unlike columns and texts; the name map is then empty.
    if (names != source.MemberEnd()) {
        if (!names->value.IsObject()) return fail("$.names", "expected an object of text ids by name");
        for (auto m = names->value.MemberBegin(); m != names->value.MemberEnd(); ++m) {
            const std::string name(m->name.GetString(), m->name.GetStringLength());
            const std::string path = "$.names" + quoted(name);
            if (!m->value.IsInt()) return fail(path, "expected a text id (an i32)");
            if (!texts.m_id2String.count(m->value.GetInt()))
                return fail(path, "no text has the id " + std::to_string(m->value.GetInt()));
            // rapidjson keeps repeated members of an object, so a duplicate name reaches this
            // point and emplace refuses it.
            if (!texts.m_name2Id.emplace(name, m->value.GetInt()).second)
                return fail(path, "name given twice");
        }
    }
    // Filling the maps directly does not touch Thrift's presence flags, so they are set by hand,
    // including the one for names when the source has none.
    texts.__isset.m_id2String = texts.__isset.m_name2Id = texts.__isset.m_lang2Id = true;
    *out = texts;
    return true;
}

}  // namespace

// texts must not be null, since a successful build writes through it.
bool buildTextTable(const std::string& sourceText, QuorvelLib::Texts* texts, std::string* error) {
    rapidjson::Document source;
    if (!parseJsonText(sourceText, &source, error)) return false;
    return build(source, texts, error);
}

bool buildTextTableBinary(const std::string& sourceText, std::string* binary, std::string* error) {
    QuorvelLib::Texts texts;
    if (!buildTextTable(sourceText, &texts, error)) return false;
    int length = 0;
    // The length comes back separately because the encoded bytes may contain zeros and cannot be
    // measured as a C string.
    boost::shared_array<char> bytes = Thriftserialize::serialize(&texts, &length);
    if (!bytes) {
        if (error) *error = "the text table could not be encoded";
        return false;
    }
    // A null binary is accepted: the source is still checked and encoded, and the result is just
    // the success or failure.
    if (binary) binary->assign(bytes.get(), size_t(length));
    return true;
}

}  // namespace tools::records
