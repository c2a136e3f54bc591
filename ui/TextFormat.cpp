/*
 * Puts values into wordings without handing them to printf. The public functions all end in
 * replaceConversions, which scans the wording once and asks a callback for each conversion's text;
 * they differ in what they do with values left over. Inserted text is not scanned again.
 */
#include "ui/TextFormat.h"

#include <cctype>
#include <cstring>

#include "framework/TextManager.h"

namespace tq {

namespace {

// Copies the wording with every conversion replaced by what fill gives for its number (0 first),
// "%%" as a percent sign; the number of conversions seen.
template <class Fill>
size_t replaceConversions(const std::string& wording, std::string& out, Fill fill) {
    size_t seen = 0;
    for (size_t i = 0; i < wording.size(); ++i) {
        // A percent sign that ends the wording is copied as it is, which also keeps the look at i
        // + 1 in range.
        if (wording[i] != '%' || i + 1 >= wording.size()) {
            out += wording[i];
            continue;
        }
        if (wording[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        // A conversion: flags, width and precision, then one letter.
        size_t end = i + 1;
        while (end < wording.size() && std::strchr("-+ #0123456789.l", wording[end])) ++end;
        // Not a conversion: only the percent sign is copied here, and the following characters go
        // through the loop as plain text.
        if (end >= wording.size() || !std::isalpha(static_cast<unsigned char>(wording[end]))) {
            out += wording[i];
            continue;
        }
        out += fill(seen++);
        // Stops on the letter, which the loop's ++i then passes. Flags and width are dropped:
        // "%05d" with 7 gives "7".
        i = end;
    }
    return seen;
}

}  // namespace

std::string fillText(const std::string& wording, const std::string& value) {
    // With several conversions only the first gets the value: "%s of %s" with "3" gives "3 of ".
    return fillTextsAppending(wording, {value});
}

std::string fillTextsAppending(const std::string& wording, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(wording.size());
    const size_t seen = replaceConversions(
        wording, out, [&values](size_t n) { return n < values.size() ? values[n] : std::string(); });
    // Starts after the values already used: "Coins: %d" with "5" and "x" gives "Coins: 5 x". An
    // empty result gets no leading space.
    for (size_t n = seen; n < values.size(); ++n) out += (out.empty() ? "" : " ") + values[n];
    return out;
}

std::string fillTexts(const std::string& wording, const std::vector<std::string>& values) {
    std::string out;
    replaceConversions(wording, out,
                       [&values](size_t n) { return n < values.size() ? values[n] : std::string(); });
    return out;
}

std::string fillText(const std::string& wording, int value) {
    return fillText(wording, std::to_string(value));
}

std::string textWith(int textId, const std::string& value) {
    return fillText(QuorvelLib::TextManager::sharedTextManager()->getText(textId), value);
}

std::string textWith(int textId, int value) {
    return textWith(textId, std::to_string(value));
}

}  // namespace tq
