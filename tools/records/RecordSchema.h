#pragma once
// The records, enumerations and field types of the project's IDL, read from the descriptions
// that the Thrift compiler writes (`thrift --gen xml`), so that records can be walked by name
// without code written for any one of them. Records and enumerations are named by their C++
// namespace and name, exactly as the generated code declares them ("clubsim::structs::Player",
// "clubsim::transport::getUserGameData::Response", "QuorvelLib::Texts").
//
// A loaded schema is never changed again and may be read from any number of threads.
#include <rapidjson/document.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tools/records/EmbeddedSchema.h"

namespace tools::records {

enum class Kind { Bool, I8, I16, I32, I64, Double, String, Binary, Struct, Enum, List, Set, Map };

struct RecordType;
struct EnumType;

// A field's or an element's type, with typedefs resolved away.
struct Type {
    Kind kind = Kind::I32;
    const RecordType* record = nullptr;     // Struct
    const EnumType* enumeration = nullptr;  // Enum
    std::shared_ptr<const Type> element;    // List and Set elements, Map keys
    std::shared_ptr<const Type> value;      // Map values

    // The type byte the binary protocol writes for it.
    int8_t wireType() const;
    // As the IDL would spell it, with qualified record and enum names: "map<i32, clubsim::structs::Goods>".
    std::string spelling() const;
};

// Whether a map with this key type is written as a JSON object (keys as member names: integer,
// string and enumeration keys) or as a list of {"key": ..., "value": ...} pairs (any other key).
bool mapKeysAreMembers(const Type& keyType);

enum class Requiredness { Default, Required, Optional };

struct Field {
    int16_t id = 0;
    std::string name;
    Type type;
    Requiredness requiredness = Requiredness::Default;
    // The IDL default in the tool's JSON form; null when the IDL gives none (the type's zero).
    std::shared_ptr<const rapidjson::Document> defaultValue;
};

struct RecordType {
    std::string qualifiedName;
    std::string module;  // the IDL file's base name
    bool isUnion = false;
    std::vector<Field> fields;  // in the order the IDL declares them

    const Field* fieldNamed(const std::string& name) const;
    const Field* fieldWithId(int16_t id) const;
    // Indexes into fields, by rising field id: the order the generated code writes them in.
    const std::vector<size_t>& idOrder() const { return idOrder_; }

private:
    friend class Schema;
    std::map<std::string, size_t> byName_;
    std::map<int16_t, size_t> byId_;
    std::vector<size_t> idOrder_;
};

struct EnumType {
    std::string qualifiedName;
    std::vector<std::pair<std::string, int32_t>> members;  // as declared

    // The first member declared with the value, as the generated name tables answer; null if none.
    const std::string* nameOf(int32_t value) const;
    bool valueOf(const std::string& name, int32_t* value) const;
};

class Schema {
public:
    Schema() = default;
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    // The schema of every record library of the game, read once from the embedded descriptions.
    static const Schema& embedded();

    // Reads the documents (one per IDL file). False, with the reason, when a document does not
    // parse, a type reference names nothing, two declarations share a qualified name or a
    // default value cannot be read; the schema is then empty.
    bool load(const std::vector<SchemaDocument>& documents, std::string* error);
    // Why the last load failed; empty after a successful one.
    const std::string& loadError() const { return loadError_; }

    // By qualified name, or by the end of exactly one qualified name, cut at a "::"
    // ("GameResult", "getUserGameData::Request"). Null, with the reason (no such record, or the
    // qualified names that end so), otherwise.
    const RecordType* findRecord(const std::string& name, std::string* error = nullptr) const;
    const EnumType* findEnum(const std::string& qualifiedName) const;

    // Sorted by qualified name.
    std::vector<const RecordType*> records() const;
    std::vector<const EnumType*> enums() const;

private:
    struct Loader;

    std::map<std::string, std::unique_ptr<RecordType>> records_;
    std::map<std::string, std::unique_ptr<EnumType>> enums_;
    std::string loadError_;
};

}  // namespace tools::records
