#include "tests/support/Programs.h"

namespace testsupport {

const std::vector<std::string>& programEmulator() {
    // The build gives the emulator's words separated by "|" (CLUBSIM_TEST_EMULATOR).
    static const std::vector<std::string> words = [] {
        std::vector<std::string> found;
#ifdef CLUBSIM_TEST_EMULATOR
        const std::string text = CLUBSIM_TEST_EMULATOR;
        std::string::size_type start = 0;
        while (start <= text.size() && !text.empty()) {
            const std::string::size_type bar = text.find('|', start);
            const std::string word = text.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (!word.empty()) found.push_back(word);
            if (bar == std::string::npos) break;
            start = bar + 1;
        }
#endif
        return found;
    }();
    return words;
}

std::vector<std::string> programCommand(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> words = programEmulator();
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    return words;
}

std::string shellQuoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

std::string programShellCommand(const std::string& program, const std::vector<std::string>& args) {
    std::string line;
    for (const std::string& word : programCommand(program, args)) {
        if (!line.empty()) line += ' ';
        line += shellQuoted(word);
    }
    return line;
}

}  // namespace testsupport
