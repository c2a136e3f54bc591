/*
 * Turns a failed parse into a JsonFault, a message with its byte offset, and renders that fault as
 * one line of text.
 */
#include "platform/engine/JsonText.h"

#include <rapidjson/error/en.h>

namespace engine {

std::string JsonFault::text() const {
    return what + " at offset " + std::to_string(offset);
}

namespace json_detail {

void describe(const rapidjson::ParseResult& result, bool tooDeep, bool tooLarge, bool badText, unsigned limit,
              JsonFault* fault) {
    fault->offset = result.Offset();
    // The guard's flags come before the parser's own code: a handler that returns false leaves
    // only RapidJSON's general termination error, which hides the cause.
    if (tooDeep)
        fault->what = "nested deeper than " + std::to_string(limit) + " arrays and objects";
    else if (badText)
        fault->what = rapidjson::GetParseError_En(rapidjson::kParseErrorStringUnicodeSurrogateInvalid);
    else if (tooLarge)
        fault->what = rapidjson::GetParseError_En(rapidjson::kParseErrorNumberTooBig);
    else
        fault->what = rapidjson::GetParseError_En(result.Code());
}

}  // namespace json_detail
}  // namespace engine
