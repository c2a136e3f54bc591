// The tests start the programs of the build the way tests/support/Programs.h does, so that a cross
// build's tests, run under an emulator, start them through the same emulator: a program started
// by its path alone runs on the build machine but fails there ("Exec format error"), which no
// native run of the tests shows. So no test execs a path directly (execl, execle, execv, execve):
// a start goes through execvp or execlp, whose first word is the emulator's (programCommand),
// bash (the scripts find the emulator themselves) or a program of the machine. A command line for
// the shell (popen) that names a program of the build is written with programShellCommand; that
// part is left to the runs under the emulator, since system() also runs the machine's own tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Finding {
    std::string file;  // relative to the source root
    int line;
    std::string text;
};

// The direct execs of one source's text, comments aside.
std::vector<Finding> findingsOf(const std::string& file, const std::string& source) {
    static const std::regex directExec(R"(\bexec(l|le|v|ve)\s*\()");
    std::vector<Finding> found;
    std::istringstream lines(source);
    std::string text;
    int number = 0;
    while (std::getline(lines, text)) {
        ++number;
        const std::string code = text.substr(0, text.find("//"));
        if (std::regex_search(code, directExec)) found.push_back({file, number, text});
    }
    return found;
}

TEST(ProgramStarts, TheRuleFindsEveryDirectExec) {
    const struct {
        const char* label;
        const char* source;
        int findings;
    } cases[] = {
        {"execl of a path", "execl(CLUBSIM_GAMESERVER_TOOL, \"x\", nullptr);\n", 1},
        {"execv of a list", "x();\n  execv(args[0], args.data());\n", 1},
        {"execve", "execve(path, argv, envp);\n", 1},
        {"execle", "  execle (path, \"x\", nullptr, envp);\n", 1},
        {"execvp of the program's words", "execvp(argv[0], argv.data());\n", 0},
        {"execlp of bash", "execlp(\"bash\", \"bash\", script, nullptr);\n", 0},
        {"execvpe of the program's words", "execvpe(argv[0], argv.data(), envp);\n", 0},
        {"a comment", "x(); // execl(path) would not go through the emulator\n", 0},
        {"another name", "executable(path);\nmyexecv(path);\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(int(findingsOf("case.cpp", c.source).size()), c.findings);
    }
}

TEST(ProgramStarts, EveryTestStartsTheBuildsProgramsThroughTheirWords) {
    const fs::path root = CLUBSIM_SOURCE_DIR;
    std::vector<Finding> found;
    for (const char* folder : {"tests", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const std::string file = fs::relative(entry.path(), root).string();
            // The one place that knows the emulator's words, and this check's own cases.
            if (file == "tests/support/Programs.cpp" || file == "tests/tools/program_starts_test.cpp") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            for (Finding& f : findingsOf(file, text.str())) found.push_back(std::move(f));
        }
    }
    for (const Finding& f : found)
        ADD_FAILURE() << f.file << ":" << f.line << ": start the program with testsupport::programCommand, "
                      << "runProgram or programShellCommand (tests/support/Programs.h): " << f.text;
    EXPECT_TRUE(found.empty());
}

}  // namespace
