#pragma once
// Generated records from and to their JSON form, under the record's own IDL name
// (RecordTypeNames.h).
//
// Filling: the JSON is encoded by the record tool's converter and the bytes are read by the
// record's own read through the codec, so the record ends exactly as the game holds it after
// reading those bytes. On failure the record is left as it was and `error` says why (the JSON
// path of the fault, for JSON the record cannot hold).
//
// Printing: the record's own write through the codec, decoded by the converter: the JSON that
// `clubsim_records decode` prints for the record's bytes.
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

template <class T>
bool recordToJson(const T& record, rapidjson::Document* json, std::string* error) {
    int length = 0;
    boost::shared_array<char> bytes = Thriftserialize::serialize(&record, &length);
    if (!bytes) {
        if (error) *error = std::string(RecordTypeName<T>::value) + " could not be encoded";
        return false;
    }
    return RecordJson::shared().decode(RecordTypeName<T>::value, std::string(bytes.get(), size_t(length)),
                                       json, error);
}

}  // namespace tools::records
