/*
 * Starts programs as child processes, through the emulator when the build names one, and collects
 * what they print. programCommand puts the words together for both ways of use:
 * programShellCommand quotes them into a line, and runProgram passes them to exec without a shell.
 */
#include "tests/support/Programs.h"

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

const std::vector<std::string>& programEmulator() {
    // The build gives the emulator's words separated by "|" (CLUBSIM_TEST_EMULATOR).
    static const std::vector<std::string> words = [] {
        std::vector<std::string> found;
#ifdef CLUBSIM_TEST_EMULATOR
        const std::string text = CLUBSIM_TEST_EMULATOR;
        std::string::size_type start = 0;
        // "qemu|-x" gives "qemu" and "-x". Empty words are dropped, so a trailing or doubled bar
        // adds nothing.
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

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>* env) {
    std::vector<std::string> argv = programCommand(program, args);
    std::vector<std::string> words = env ? *env : std::vector<std::string>();
    std::vector<char*> argvp, envp;
    // exec wants writable char pointers; these point into argv and words, which must not change
    // from here on.
    for (std::string& a : argv) argvp.push_back(&a[0]);
    argvp.push_back(nullptr);
    for (std::string& e : words) envp.push_back(&e[0]);
    envp.push_back(nullptr);

    ProgramRun run;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return run;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execvpe(argvp[0], argvp.data(), env ? envp.data() : environ);
        // Reached only if exec fails. _exit avoids running the test's exit handlers or flushing
        // its buffers a second time in the child.
        _exit(127);
    }
    // The parent must drop its write end, or read would never see the end of the output.
    close(pipeFds[1]);
    char buffer[4096];
    ssize_t n = 0;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) run.output.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after the output is drained; a child blocked on a full pipe would otherwise
    // never end.
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace testsupport
