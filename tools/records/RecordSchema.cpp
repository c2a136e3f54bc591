/*
 * Turns the XML descriptions of IDL files into records and enumerations that can be looked up by
 * name. Loading takes two passes: the first registers the declared names of the documents, the
 * second resolves field types and converts defaults, so a field may refer to a record from a later
 * document. A temporary loader carries the state between the passes and reports trouble by
 * throwing; load catches that, empties the schema and keeps the message. Finished types point at
 * objects the schema owns, so a reload or the schema's destruction invalidates pointers handed out
 * earlier.
 */
#include "tools/records/RecordSchema.h"

#include <thrift/protocol/TProtocol.h>

#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Base64.h"

namespace tools::records {

using boost::property_tree::ptree;
namespace tt = apache::thrift::protocol;

// Kinds can share a byte: Enum goes out as an i32 and Binary as a string, so the byte alone does
// not give the kind back. Unions and exceptions are Kind::Struct here and give T_STRUCT.
int8_t Type::wireType() const {
    switch (kind) {
        case Kind::Bool:
            return tt::T_BOOL;
        case Kind::I8:
            return tt::T_BYTE;
        case Kind::I16:
            return tt::T_I16;
        case Kind::I32:
        case Kind::Enum:
            return tt::T_I32;
        case Kind::I64:
            return tt::T_I64;
        case Kind::Double:
            return tt::T_DOUBLE;
        case Kind::String:
        case Kind::Binary:
            return tt::T_STRING;
        case Kind::Struct:
            return tt::T_STRUCT;
        case Kind::List:
            return tt::T_LIST;
        case Kind::Set:
            return tt::T_SET;
        case Kind::Map:
            return tt::T_MAP;
    }
    // Reached only if kind holds a value outside the enumeration. T_STOP ends a struct on the
    // wire, so it cannot be confused with the type of a real field.
    return tt::T_STOP;
}

// Recurses through element and value, so a container needs those pointers set, and a Struct or
// Enum needs record or enumeration. The loader's typeOf and named build types that way.
std::string Type::spelling() const {
    switch (kind) {
        case Kind::Bool:
            return "bool";
        case Kind::I8:
            return "i8";
        case Kind::I16:
            return "i16";
        case Kind::I32:
            return "i32";
        case Kind::I64:
            return "i64";
        case Kind::Double:
            return "double";
        case Kind::String:
            return "string";
        case Kind::Binary:
            return "binary";
        case Kind::Struct:
            return record->qualifiedName;
        case Kind::Enum:
            return enumeration->qualifiedName;
        case Kind::List:
            return "list<" + element->spelling() + ">";
        case Kind::Set:
            return "set<" + element->spelling() + ">";
        case Kind::Map:
            return "map<" + element->spelling() + ", " + value->spelling() + ">";
    }
    return "?";
}

// Loader::constant depends on this choice: a key kind accepted here must convert to a JSON string
// or a 64-bit integer, because non-string keys are turned into digits with GetInt64. Adding
// Double, for example, would break that.
bool mapKeysAreMembers(const Type& keyType) {
    switch (keyType.kind) {
        case Kind::I8:
        case Kind::I16:
        case Kind::I32:
        case Kind::I64:
        case Kind::String:
        case Kind::Enum:
            return true;
        default:
            return false;
    }
}

// The index gives a position in fields, and the result points into that vector, so it lasts as
// long as the record's fields stay unchanged.
const Field* RecordType::fieldNamed(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &fields[it->second];
}

const Field* RecordType::fieldWithId(int16_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &fields[it->second];
}

// Scans in declaration order. With A = 1 declared before B = 1, the value 1 gives A, while valueOf
// still accepts both names.
const std::string* EnumType::nameOf(int32_t value) const {
    for (const auto& member : members) {
        if (member.second == value) return &member.first;
    }
    return nullptr;
}

// An unknown name leaves *value untouched, so callers must test the result before reading it.
bool EnumType::valueOf(const std::string& name, int32_t* value) const {
    for (const auto& member : members) {
        if (member.first == name) {
            *value = member.second;
            return true;
        }
    }
    return false;
}

namespace {

// A missing attribute reads as empty text instead of throwing. Callers rely on this: a field
// without a field-id, for instance, then fails in parseInteger with a message naming the field.
std::string attribute(const ptree& node, const char* name) {
    return node.get<std::string>(std::string("<xmlattr>.") + name, "");
}

// A whole decimal integer, or false.
bool parseInteger(const std::string& text, long long* value) {
    // strtoll would turn empty text into 0 with end at the terminator, which the test below would
    // accept as a number.
    if (text.empty()) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    long long n = std::strtoll(text.c_str(), &end, 10);
    // Text left over after the digits is refused, so 12x fails instead of reading as 12. *value is
    // written only after this test.
    if (errno == ERANGE || *end != '\0') return false;
    *value = n;
    return true;
}

// Used for field ids, enum values and defaults before they are narrowed, so the casts that follow
// cannot change the number: 300 is refused for an i8 and accepted for an i16.
bool integerFits(Kind kind, long long v) {
    switch (kind) {
        case Kind::I8:
            return v >= INT8_MIN && v <= INT8_MAX;
        case Kind::I16:
            return v >= INT16_MIN && v <= INT16_MAX;
        case Kind::I32:
        case Kind::Enum:
            return v >= INT32_MIN && v <= INT32_MAX;
        // An I64 needs no test because v already has that range. Kinds that are not integers also
        // get true, so callers must choose the kind first.
        default:
            return true;
    }
}

}  // namespace

// State for a single load. It is dropped when load finishes, and nothing kept in the schema points
// into it: names are copied, defaults own their memory, and types refer to records and
// enumerations held by the schema.
struct Schema::Loader {
    struct Module {
        std::string name;
        std::string cppNamespace;
        // Points into a tree held by Loader::trees, as do the typedef nodes below. The record and
        // enum pointers refer instead to objects owned by the schema.
        const ptree* document = nullptr;
        std::map<std::string, const ptree*> typedefs;
        std::map<std::string, RecordType*> records;
        std::map<std::string, EnumType*> enums;
    };

    Schema& schema;
    // Held by unique_ptr so that growth of the vector does not move the trees that modules point
    // into.
    std::vector<std::unique_ptr<ptree>> trees;
    std::map<std::string, Module> modules;
    std::map<std::string, std::shared_ptr<const Type>> typedefCache;  // "module.name"
    // Typedefs whose resolution has started but not finished; meeting one again means a cycle.
    std::set<std::string> typedefsInProgress;

    explicit Loader(Schema& s) : schema(s) {}

    // Being noreturn lets typeOf and constant end in a call to it without returning a value.
    [[noreturn]] static void fail(const std::string& what) { throw std::runtime_error(what); }

    std::string qualify(const Module& module, const std::string& name) const {
        return module.cppNamespace.empty() ? name : module.cppNamespace + "::" + name;
    }

    // First pass: records get a name but no fields yet, while enumerations are completed here. It
    // must run for the whole set of documents before defineFields, since references may cross
    // files in either direction.
    void declare(const SchemaDocument& doc) {
        auto tree = std::make_unique<ptree>();
        // A null xml pointer is replaced by empty text, because building a string from null is
        // undefined.
        std::istringstream in(doc.xml ? doc.xml : "");
        try {
            // Without no_comments, an XML comment would become a child node and upset the test in
            // constant that a default holds exactly one child.
            boost::property_tree::read_xml(in, *tree, boost::property_tree::xml_parser::no_comments);
        } catch (const std::exception& e) {
            fail(std::string("description of ") + doc.module + " does not parse: " + e.what());
        }
        const ptree* document = nullptr;
        if (auto idl = tree->get_child_optional("idl")) {
            if (auto d = idl->get_child_optional("document")) document = &*d;
        }
        if (!document) fail(std::string("description of ") + doc.module + " has no document");
        // Checked before modules[...] below, which would otherwise silently hand back the earlier
        // module's entry.
        if (modules.count(doc.module)) fail(std::string("two IDL files named ") + doc.module);
        Module& module = modules[doc.module];
        module.name = doc.module;
        module.document = document;
        // The namespace gets its own loop because qualify needs it for the declarations handled in
        // the next one, wherever the namespace node stands in the document.
        for (const auto& child : *document) {
            if (child.first == "namespace" && attribute(child.second, "name") == "cpp") {
                module.cppNamespace = attribute(child.second, "value");
                // The search resumes two characters on, just past the inserted colons. For
                // clubsim.structs the dot is at 7, the text becomes clubsim::structs and the
                // search goes on from 9.
                for (size_t at = module.cppNamespace.find('.'); at != std::string::npos;
                     at = module.cppNamespace.find('.', at + 2))
                    module.cppNamespace.replace(at, 1, "::");
            }
        }
        for (const auto& child : *document) {
            const std::string name = attribute(child.second, "name");
            if (child.first == "struct" || child.first == "union" || child.first == "exception") {
                auto record = std::make_unique<RecordType>();
                record->qualifiedName = qualify(module, name);
                record->module = module.name;
                record->isUnion = child.first == "union";
                // The raw pointer is taken before ownership moves into the schema. The object
                // stays at the same address, so the pointer remains good.
                module.records[name] = record.get();
                // The message below builds the name again with qualify because record may already
                // have been moved from. Uniqueness is by qualified name, so two IDL files sharing
                // a C++ namespace can collide here.
                if (!schema.records_.emplace(record->qualifiedName, std::move(record)).second)
                    fail("two records named " + qualify(module, name));
            } else if (child.first == "enum") {
                auto enumeration = std::make_unique<EnumType>();
                enumeration->qualifiedName = qualify(module, name);
                for (const auto& member : child.second) {
                    if (member.first != "member") continue;
                    long long value = 0;
                    if (!parseInteger(attribute(member.second, "value"), &value) ||
                        !integerFits(Kind::I32, value))
                        fail("enum " + enumeration->qualifiedName + " has a value that is not an i32");
                    enumeration->members.emplace_back(attribute(member.second, "name"), int32_t(value));
                }
                // Members are complete at this point, so the second pass can turn enum defaults
                // into names whatever the document order.
                module.enums[name] = enumeration.get();
                if (!schema.enums_.emplace(enumeration->qualifiedName, std::move(enumeration)).second)
                    fail("two enums named " + qualify(module, name));
            } else if (child.first == "typedef") {
                module.typedefs[name] = &child.second;
            }
        }
        trees.push_back(std::move(tree));
    }

    // The type that a field, element, key, value or typedef node declares.
    std::shared_ptr<const Type> typeOf(const ptree& node, const std::string& where) {
        // Basic names come first, then containers, whose parts are resolved by recursion. The word
        // id marks a reference to a declared name and is followed through named.
        const std::string spelled = attribute(node, "type");
        auto type = std::make_shared<Type>();
        static const std::map<std::string, Kind> basic = {
            {"bool", Kind::Bool},     {"i8", Kind::I8},         {"byte", Kind::I8},
            {"i16", Kind::I16},       {"i32", Kind::I32},       {"i64", Kind::I64},
            {"double", Kind::Double}, {"string", Kind::String}, {"binary", Kind::Binary}};
        auto b = basic.find(spelled);
        if (b != basic.end()) {
            type->kind = b->second;
        } else if (spelled == "list" || spelled == "set") {
            type->kind = spelled == "list" ? Kind::List : Kind::Set;
            auto element = node.get_child_optional("elemType");
            if (!element) fail(where + ": " + spelled + " without an element type");
            type->element = typeOf(*element, where);
        } else if (spelled == "map") {
            type->kind = Kind::Map;
            auto key = node.get_child_optional("keyType");
            auto value = node.get_child_optional("valueType");
            if (!key || !value) fail(where + ": map without a key or value type");
            type->element = typeOf(*key, where);
            type->value = typeOf(*value, where);
        } else if (spelled == "id") {
            return named(attribute(node, "type-module"), attribute(node, "type-id"), where);
        } else {
            fail(where + ": unknown type " + spelled);
        }
        return type;
    }

    // Looks for a record, then an enumeration, then a typedef. A record's type holds just a
    // pointer, so it can be made before the record's fields are known; this is how a record can
    // contain a list of itself.
    std::shared_ptr<const Type> named(const std::string& moduleName, const std::string& name,
                                      const std::string& where) {
        auto m = modules.find(moduleName);
        if (m == modules.end())
            fail(where + ": type " + moduleName + "." + name + " from an unknown IDL file");
        Module& module = m->second;
        if (auto r = module.records.find(name); r != module.records.end()) {
            auto type = std::make_shared<Type>();
            type->kind = Kind::Struct;
            type->record = r->second;
            return type;
        }
        if (auto e = module.enums.find(name); e != module.enums.end()) {
            auto type = std::make_shared<Type>();
            type->kind = Kind::Enum;
            type->enumeration = e->second;
            return type;
        }
        auto t = module.typedefs.find(name);
        if (t == module.typedefs.end()) fail(where + ": no type " + moduleName + "." + name);
        const std::string key = moduleName + "." + name;
        if (auto cached = typedefCache.find(key); cached != typedefCache.end()) return cached->second;
        // If typedef a in file m is a list of a, resolving m.a inserts the key, reaches m.a again
        // through the element and fails here instead of recursing without end. A throw leaves the
        // key in the set, which does no harm because the loader is discarded.
        if (!typedefsInProgress.insert(key).second) fail(where + ": typedef " + key + " refers to itself");
        auto resolved = typeOf(*t->second, "typedef " + key);
        typedefsInProgress.erase(key);
        typedefCache[key] = resolved;
        return resolved;
    }

    // A constant of the description (<int>, <double>, <string>, <list>, <map>) in the JSON form.
    rapidjson::Value constant(const ptree& node, const Type& type, rapidjson::Document::AllocatorType& alloc,
                              const std::string& where) {
        // The node is a wrapper whose single child gives the form by its tag and the constant by
        // its content. List entries and map keys and values are wrapped the same way, which is why
        // the recursion below can pass them straight in.
        if (node.size() != 1) fail(where + ": default value without exactly one constant");
        const std::string& form = node.begin()->first;
        const ptree& body = node.begin()->second;
        const std::string text = body.get_value<std::string>();
        if (form == "int") {
            long long v = 0;
            if (!parseInteger(text, &v)) fail(where + ": default " + text + " is not an integer");
            // The declared type decides the JSON form: the constant 1 becomes true for a bool, 1.0
            // for a double and a member name for an enumeration that has one. An out-of-range
            // number breaks out of the switch and ends in the failure at the bottom.
            switch (type.kind) {
                case Kind::Bool:
                    return rapidjson::Value(v != 0);
                case Kind::Double:
                    return rapidjson::Value(double(v));
                case Kind::Enum:
                    if (!integerFits(Kind::Enum, v)) break;
                    if (const std::string* member = type.enumeration->nameOf(int32_t(v)))
                        return rapidjson::Value(member->c_str(), alloc);
                    // No member has this value, so the number itself is kept.
                    return rapidjson::Value(int64_t(v));
                case Kind::I8:
                case Kind::I16:
                case Kind::I32:
                case Kind::I64:
                    if (!integerFits(type.kind, v)) break;
                    return rapidjson::Value(int64_t(v));
                default:
                    break;
            }
        } else if (form == "double" && type.kind == Kind::Double) {
            char* end = nullptr;
            double d = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0') fail(where + ": default " + text + " is not a number");
            return rapidjson::Value(d);
        } else if (form == "string" && type.kind == Kind::String) {
            return rapidjson::Value(text.c_str(), rapidjson::SizeType(text.size()), alloc);
        } else if (form == "string" && type.kind == Kind::Binary) {
            // Binary defaults are held as Base64 text, since JSON strings are not meant for raw
            // bytes.
            std::string encoded = engine::Base64::encode(text);
            return rapidjson::Value(encoded.c_str(), rapidjson::SizeType(encoded.size()), alloc);
        } else if (form == "list" && (type.kind == Kind::List || type.kind == Kind::Set)) {
            rapidjson::Value array(rapidjson::kArrayType);
            for (const auto& entry : body)
                array.PushBack(constant(entry.second, *type.element, alloc, where), alloc);
            return array;
        } else if (form == "map" && type.kind == Kind::Map) {
            const bool members = mapKeysAreMembers(*type.element);
            rapidjson::Value out(members ? rapidjson::kObjectType : rapidjson::kArrayType);
            for (const auto& entry : body) {
                auto key = entry.second.get_child_optional("key");
                auto value = entry.second.get_child_optional("value");
                if (!key || !value) fail(where + ": map default entry without a key or value");
                rapidjson::Value k = constant(*key, *type.element, alloc, where);
                rapidjson::Value v = constant(*value, *type.value, alloc, where);
                if (members) {
                    // JSON member names must be strings, so the integer key 7 becomes "7". An enum
                    // key is already a string unless no member has its value, in which case it
                    // arrives here as a number too.
                    if (!k.IsString()) {
                        std::string digits = std::to_string(k.GetInt64());
                        k.SetString(digits.c_str(), rapidjson::SizeType(digits.size()), alloc);
                    }
                    // AddMember and PushBack move their arguments, leaving k and v null, so
                    // neither may be used afterwards.
                    out.AddMember(k, v, alloc);
                } else {
                    rapidjson::Value pair(rapidjson::kObjectType);
                    pair.AddMember("key", k, alloc);
                    pair.AddMember("value", v, alloc);
                    out.PushBack(pair, alloc);
                }
            }
            return out;
        }
        // Pairings not handled above end here, such as a map constant for a struct field or 300
        // for an i8, and make the load fail.
        fail(where + ": default value (" + form + ") does not fit " + type.spelling());
    }

    void defineFields() {
        for (auto& m : modules) {
            for (const auto& child : *m.second.document) {
                // Must accept the same tags as declare; a tag accepted here but not there would
                // make the at() call below throw.
                if (child.first != "struct" && child.first != "union" && child.first != "exception") continue;
                defineRecord(*m.second.records.at(attribute(child.second, "name")), child.second);
            }
        }
    }

    void defineRecord(RecordType& record, const ptree& node) {
        for (const auto& child : node) {
            if (child.first != "field") continue;
            const ptree& f = child.second;
            Field field;
            field.name = attribute(f, "name");
            const std::string where = record.qualifiedName + "." + field.name;
            long long id = 0;
            // Range-checked before the cast to int16_t, so 40000 is refused instead of wrapping to
            // a negative id.
            if (!parseInteger(attribute(f, "field-id"), &id) || !integerFits(Kind::I16, id))
                fail(where + ": field id is not an i16");
            field.id = int16_t(id);
            const std::string required = attribute(f, "required");
            // Other words, or no attribute, leave the requiredness at Default.
            if (required == "required") field.requiredness = Requiredness::Required;
            if (required == "optional") field.requiredness = Requiredness::Optional;
            field.type = *typeOf(f, where);
            if (auto d = f.get_child_optional("default")) {
                // The constant is allocated from the very document that will own it, so its
                // strings and arrays live exactly as long as the default does.
                auto value = std::make_shared<rapidjson::Document>();
                rapidjson::Value v = constant(*d, field.type, value->GetAllocator(), where);
                // The cast selects Value's assignment, which moves the constant into the
                // document's root.
                static_cast<rapidjson::Value&>(*value) = v;
                field.defaultValue = value;
            }
            if (record.byName_.count(field.name)) fail(where + ": two fields with the name");
            if (record.byId_.count(field.id)) fail(where + ": two fields with the id " + std::to_string(id));
            // Positions are stored instead of pointers because push_back may move the fields. The
            // size before the push is the index the new field will get.
            record.byName_[field.name] = record.fields.size();
            record.byId_[field.id] = record.fields.size();
            record.fields.push_back(std::move(field));
        }
        // std::map iterates by rising key. Fields declared with ids 3, 1, 2 sit at positions 0, 1,
        // 2 and give the order 1, 2, 0.
        for (const auto& entry : record.byId_) record.idOrder_.push_back(entry.second);
    }
};

bool Schema::load(const std::vector<SchemaDocument>& documents, std::string* error) {
    // Pointers from an earlier load die here, even if the new load then fails.
    records_.clear();
    enums_.clear();
    loadError_.clear();
    try {
        Loader loader(*this);
        for (const auto& doc : documents) loader.declare(doc);
        loader.defineFields();
    } catch (const std::exception& e) {
        // The first pass may have registered records whose fields were not filled in yet; clearing
        // keeps such half-built entries from being found.
        records_.clear();
        enums_.clear();
        loadError_ = e.what();
        if (error) *error = loadError_;
        return false;
    }
    return true;
}

const Schema& Schema::embedded() {
    static Schema schema;
    // Initialising a static runs the load once, even when several threads arrive together. A
    // failure is not reported here but stays in loadError_, where findRecord picks it up.
    static const bool loaded = schema.load(embeddedSchemaDocuments(), nullptr);
    (void)loaded;
    return schema;
}

const RecordType* Schema::findRecord(const std::string& name, std::string* error) const {
    // After a failed load the maps are empty, so without this test a name would be reported as
    // unknown and the real cause hidden.
    if (!loadError_.empty()) {
        if (error) *error = "the record descriptions did not load: " + loadError_;
        return nullptr;
    }
    // An exact match wins at once, even if other qualified names end the same way.
    auto it = records_.find(name);
    if (it != records_.end()) return it->second.get();
    // A name that ends one qualified name at a "::" boundary, and only one.
    std::vector<const RecordType*> matches;
    // The leading colons force a whole-component match: Player finds clubsim::structs::Player but
    // would not find a record called clubsim::structs::GamePlayer.
    const std::string tail = "::" + name;
    for (const auto& entry : records_) {
        const std::string& q = entry.first;
        if (!name.empty() && q.size() > tail.size() &&
            q.compare(q.size() - tail.size(), tail.size(), tail) == 0)
            matches.push_back(entry.second.get());
    }
    if (matches.size() == 1) return matches.front();
    if (error) {
        if (matches.empty()) {
            *error = "no record named " + name + " (the types command lists them)";
        } else {
            *error = "more than one record is named " + name + ":";
            for (const RecordType* r : matches) *error += " " + r->qualifiedName;
        }
    }
    return nullptr;
}

// Takes the full qualified name; unlike findRecord it does not try endings or explain a miss.
const EnumType* Schema::findEnum(const std::string& qualifiedName) const {
    auto it = enums_.find(qualifiedName);
    return it == enums_.end() ? nullptr : it->second.get();
}

std::vector<const RecordType*> Schema::records() const {
    std::vector<const RecordType*> out;
    for (const auto& entry : records_) out.push_back(entry.second.get());
    return out;
}

std::vector<const EnumType*> Schema::enums() const {
    std::vector<const EnumType*> out;
    for (const auto& entry : enums_) out.push_back(entry.second.get());
    return out;
}

}  // namespace tools::records
