#pragma once
// Fills a generated record from its JSON form: the JSON is encoded by the record tool's converter
// under the record's own IDL name (RecordTypeNames.h) and the bytes are read by the record's own
// read through the codec, so the record ends exactly as the game holds it after reading those
// bytes. On failure the record is left as it was and `error` says why (the JSON path of the
// fault, for JSON the record cannot hold).
#include <rapidjson/document.h>

#include <string>

#include "codec/Thriftserialize.h"
#include "tools/records/RecordJson.h"
#include "tools/records/RecordTypeNames.h"

namespace tools::records {

template <class T>
bool fillRecordFromJson(T* record, const rapidjson::Value& json, std::string* error) {
    const char* type = RecordTypeName<T>::value;
    std::string bytes;
    if (!RecordJson::shared().encode(type, json, &bytes, error)) return false;
    if (!Thriftserialize::deserialize(record, bytes.data(), int(bytes.size()))) {
        if (error) *error = std::string("the bytes made for ") + type + " do not decode";
        return false;
    }
    return true;
}

template <class T>
bool fillRecordFromJsonText(T* record, const std::string& text, std::string* error) {
    rapidjson::Document json;
    if (!parseJsonText(text, &json, error)) return false;
    return fillRecordFromJson(record, json, error);
}

}  // namespace tools::records
