#pragma once
// The string literals of C++ source as the compiler sees them, for the checks that read the code
// folders (the resource paths the code names, the texts it writes in Chinese).
#include <cctype>
#include <string>
#include <vector>

namespace testtools {

struct Literal {
    std::string text;
    int line;
    // Where it stands in the source: from its opening quote (or its raw-string prefix) to just
    // past the closing quote of the last literal joined to it.
    size_t begin = 0;
    size_t end = 0;
};

inline bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Not inside comments or character literals, escapes read, adjacent literals joined (at the line
// of the first), raw strings kept.
inline std::vector<Literal> stringLiterals(const std::string& source) {
    std::vector<Literal> literals;
    int line = 1;
    size_t i = 0;
    const size_t n = source.size();
    bool joinNext = false;
    while (i < n) {
        const char c = source[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '/') {
            while (i < n && source[i] != '\n') ++i;
            joinNext = false;
        } else if (c == '/' && i + 1 < n && source[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(source[i] == '*' && source[i + 1] == '/')) {
                if (source[i] == '\n') ++line;
                ++i;
            }
            i += 2;
            joinNext = false;
        } else if (c == '\'') {
            // A digit separator (1'000) is no literal.
            if (i > 0 && std::isxdigit(static_cast<unsigned char>(source[i - 1]))) {
                ++i;
                continue;
            }
            for (++i; i < n && source[i] != '\''; ++i) {
                if (source[i] == '\\') ++i;
            }
            ++i;
            joinNext = false;
        } else if (c == '"') {
            std::string text;
            const int start = line;
            const bool raw = i > 0 && source[i - 1] == 'R' &&
                             (i < 2 || !isIdentifierChar(source[i - 2]) || source[i - 2] == '8' ||
                              source[i - 2] == 'L' || source[i - 2] == 'u' || source[i - 2] == 'U');
            const size_t begin = raw ? i - 1 : i;
            if (raw) {
                const size_t open = source.find('(', i);
                const std::string close = ")" + source.substr(i + 1, open - i - 1) + "\"";
                const size_t end = source.find(close, open);
                text = source.substr(open + 1, end - open - 1);
                for (char k : text) line += k == '\n';
                i = end + close.size();
            } else {
                for (++i; i < n && source[i] != '"'; ++i) {
                    if (source[i] == '\\' && i + 1 < n) {
                        const char escaped = source[++i];
                        text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
                    } else {
                        text += source[i];
                    }
                }
                ++i;
            }
            if (joinNext && !literals.empty()) {
                literals.back().text += text;
                literals.back().end = i;
            } else {
                literals.push_back({text, start, begin, i});
            }
            joinNext = true;
        } else {
            if (!std::isspace(static_cast<unsigned char>(c))) joinNext = false;
            ++i;
        }
    }
    return literals;
}

}  // namespace testtools
