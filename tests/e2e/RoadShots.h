#pragma once
// What a run of the game leaves behind, read back: the pictures the desktop host writes with
// --shots DIR ("<frame>-<scene>.png") as the road of screens it went through, the stand-in
// server's log as the call codes it was asked, and the state it kept.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/Programs.h"

namespace testsupport {

// The scene names of the pictures, in frame order ("000031-MenuIntro.png" -> "MenuIntro").
inline std::vector<std::string> scenesOf(const std::string& dir) {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 11 && name.compare(name.size() - 4, 4, ".png") == 0) files.push_back(name);
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> scenes;
    for (const std::string& file : files) scenes.push_back(file.substr(7, file.size() - 7 - 4));
    return scenes;
}

// The screens in the order they ran, transitions between them aside.
inline std::vector<std::string> screensOf(const std::string& dir) {
    std::vector<std::string> screens;
    for (const std::string& scene : scenesOf(dir)) {
        if (scene.rfind("Transition", 0) == 0) continue;
        if (screens.empty() || screens.back() != scene) screens.push_back(scene);
    }
    return screens;
}

// The call codes of the stand-in server's log lines (one JSON object a call), in order.
inline std::vector<int> loggedCodes(const std::string& logPath) {
    std::ifstream in(logPath);
    std::vector<int> codes;
    const std::regex code("\"code\":(\\d+)");
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (std::regex_search(line, match, code)) codes.push_back(std::stoi(match[1]));
    }
    return codes;
}

// The stand-in server's state of the folder as one JSON document (`clubsim_gameserver --export`
// of this build, started as the build's programs are); empty when it does not read.
inline std::string savedState(const std::string& stateDir) {
    const std::string command = programShellCommand(CLUBSIM_BINARY_DIR "/tools/gameserver/clubsim_gameserver",
                                                    {"--export", "--state", stateDir});
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return "";
    std::string text;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
    return pclose(out) == 0 ? text : std::string();
}

}  // namespace testsupport
