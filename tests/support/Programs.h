#pragma once
// Starting a program of this build from a test. In a cross build whose tests run under an
// emulator (CMAKE_CROSSCOMPILING_EMULATOR, e.g. qemu-arm), a program of the build is started
// through the same emulator, so the tests need no kernel registration of the foreign format.
#include <string>
#include <vector>

namespace testsupport {

// The emulator's words (program and arguments); empty when the build's programs run natively.
const std::vector<std::string>& programEmulator();

// The words that start the program with the arguments: the emulator's words first, if any.
std::vector<std::string> programCommand(const std::string& program, const std::vector<std::string>& args = {});

// The same as one shell command line, every word in single quotes.
std::string programShellCommand(const std::string& program, const std::vector<std::string>& args = {});

// A program's run to its end: its exit status (-1 when it did not exit normally or could not
// start) and what it wrote on stdout and stderr together.
struct ProgramRun {
    int status = -1;
    std::string output;
};

// Runs the program with the arguments (through the emulator, as programCommand) and waits for
// its end. env, when given, is its whole environment ("NAME=value"); otherwise it has the test's.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>* env = nullptr);

// Quotes a word for the shell: 'word', with each ' inside written '\''.
std::string shellQuoted(const std::string& word);

}  // namespace testsupport
