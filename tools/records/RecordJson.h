#pragma once
// Converts any record of the project's IDL between its readable JSON form and its Thrift binary
// form (a bare record, no envelope, as the game writes and reads it), by the record's qualified
// name. One generic walker over the schema does every record; docs/records.md describes the JSON
// form.
//
// Encoding refuses what the record cannot hold (an unknown field name, a JSON value of the wrong
// type, a number out of its type's range, a name that is no member of the enum) with the JSON
// path of the fault: "$.Players[2].Level: 300 is out of range for i8 (-128..127)". Decoding
// reads through the game's bounded binary protocol, so a declared size larger than the bytes
// left, an unknown type byte or a record nested too deep is an error, with the path reached.
//
// Nothing throws out of these calls; a converter is only read, so it may be used from any thread.
#include <rapidjson/document.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tools/records/RecordSchema.h"

namespace tools::records {

// The JSON form a decode may produce: kDecodeOutputBase bytes and kDecodeOutputPerInputByte per
// byte of the binary form. A hostile record (a list of millions of empty records, each a byte
// that unfolds into every field at its default) is refused as soon as its JSON passes the bound, before it is
// held or written. The packaged data tables take 1.2 to 3.2 bytes of JSON per binary byte.
constexpr uint64_t kDecodeOutputBase = 1024 * 1024;
constexpr uint64_t kDecodeOutputPerInputByte = 16;
constexpr uint64_t decodeOutputBoundFor(uint64_t inputBytes) {
    return kDecodeOutputBase + kDecodeOutputPerInputByte * inputBytes;
}

// The memory the JSON form of a decode may take while it is made (the document's values, their
// texts and member names, and the entries of a map being sorted): kDecodeMemoryBase bytes and
// kDecodeMemoryPerInputByte per byte of the binary form. A document holds several times its
// text (a value takes 16 bytes, a member 32, and an object's members grow in steps), so the text
// bound alone let a hostile input take some 200 times its size before it was refused. Every
// record of the game, filled, takes at most about 20 bytes of document per binary byte.
constexpr uint64_t kDecodeMemoryBase = 16 * 1024 * 1024;
constexpr uint64_t kDecodeMemoryPerInputByte = 32;
constexpr uint64_t decodeMemoryBoundFor(uint64_t inputBytes) {
    return kDecodeMemoryBase + kDecodeMemoryPerInputByte * inputBytes;
}

class RecordJson {
public:
    explicit RecordJson(const Schema& schema) : schema_(schema) {}

    // The converter over the embedded schema of every record library of the game.
    static const RecordJson& shared();

    const Schema& schema() const { return schema_; }

    // The record named `type` (qualified, or the end of one qualified name) from its JSON
    // form into `binary`. On failure `binary` is left as it was and `error` says why.
    bool encode(const std::string& type, const rapidjson::Value& json, std::string* binary,
                std::string* error) const;
    bool encodeText(const std::string& type, const std::string& jsonText, std::string* binary,
                    std::string* error) const;

    // The record's bytes into its JSON form. `notes`, when given, receives what decoding passed
    // over without failing: fields the record does not declare (skipped as the game skips them),
    // enum values that no member has, bytes after the record's end.
    bool decode(const std::string& type, const std::string& binary, rapidjson::Document* json,
                std::string* error, std::vector<std::string>* notes = nullptr) const;
    // As above, written as indented JSON text ending in a line feed.
    bool decodeText(const std::string& type, const std::string& binary, std::string* jsonText,
                    std::string* error, std::vector<std::string>* notes = nullptr) const;

private:
    const Schema& schema_;
};

// The shared converter's calls, for the other tools.
bool jsonToBinary(const std::string& type, const std::string& jsonText, std::string* binary,
                  std::string* error);
bool jsonToBinary(const std::string& type, const rapidjson::Value& json, std::string* binary,
                  std::string* error);
bool binaryToJson(const std::string& type, const std::string& binary, std::string* jsonText,
                  std::string* error, std::vector<std::string>* notes = nullptr);
bool binaryToJson(const std::string& type, const std::string& binary, rapidjson::Document* json,
                  std::string* error, std::vector<std::string>* notes = nullptr);

// JSON text as the tool reads it: UTF-8 checked, "//" and "/* */" comments allowed, NaN and
// Infinity accepted, numbers read to full precision. A fault names its line and column.
bool parseJsonText(const std::string& text, rapidjson::Document* json, std::string* error);
// Indented by two spaces, ending in a line feed; NaN and Infinity written as such.
std::string writeJsonText(const rapidjson::Value& json);
// The same, refused (false, *text untouched) once the text would be longer than limit bytes.
bool writeJsonText(const rapidjson::Value& json, uint64_t limit, std::string* text);
// The same JSON on one line with no spaces and no line feed, for log lines.
std::string writeJsonLine(const rapidjson::Value& json);

}  // namespace tools::records
