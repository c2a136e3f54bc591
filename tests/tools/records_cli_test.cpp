// The clubsim_records program run as people and the build run it: its commands, exit codes and
// messages, outputs that replace a file only on success, and the files the build rules made.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "codec/CheckedSaveFile.h"
#include "tests/support/Programs.h"
#include "tests/support/TempRoots.h"
#include "tests/tools/JsonChecks.h"
#include "tools/records/RecordJson.h"

namespace {

using testsupport::TempRoots;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool with the arguments (already quoted for the shell) in the directory.
ToolRun runTool(const std::string& dir, const std::string& args) {
    ToolRun run;
    const std::string errFile = dir + "/stderr.txt";
    const std::string command =
        "cd '" + dir + "' && " + testsupport::programShellCommand(CLUBSIM_RECORDS_TOOL) + " " + args + " 2>'" + errFile + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = TempRoots::readFile(errFile);
    return run;
}

class RecordsCliTest : public ::testing::Test {
protected:
    TempRoots roots;
    std::string dir() const { return roots.base(); }
    std::string put(const std::string& name, const std::string& contents) {
        TempRoots::writeFile(dir() + "/" + name, contents);
        return dir() + "/" + name;
    }
};

TEST_F(RecordsCliTest, EncodeThenDecodePrintsTheCompleteRecord) {
    put("request.json", R"({"UserId": 5, "ClientInfo": {"Token": "abc"}})");
    ToolRun encode =
        runTool(dir(), "encode --type clubsim::transport::getUserGameData::Request request.json out.bin");
    ASSERT_EQ(encode.status, 0) << encode.err;
    EXPECT_EQ(encode.out, "");
    std::string expected;
    ASSERT_TRUE(tools::records::jsonToBinary("clubsim::transport::getUserGameData::Request",
                                             TempRoots::readFile(dir() + "/request.json"), &expected,
                                             nullptr));
    EXPECT_EQ(TempRoots::readFile(dir() + "/out.bin"), expected);

    ToolRun decode = runTool(dir(), "decode --type=getUserGameData::Request out.bin");
    ASSERT_EQ(decode.status, 0) << decode.err;
    EXPECT_EQ(decode.out,
              "{\n"
              "  \"ClientInfo\": {\n"
              "    \"Token\": \"abc\",\n"
              "    \"Version\": \"\",\n"
              "    \"UserId\": 0,\n"
              "    \"Channel\": \"\",\n"
              "    \"Device\": \"\",\n"
              "    \"UDID\": \"\",\n"
              "    \"AccountId\": \"\"\n"
              "  },\n"
              "  \"UserId\": 5,\n"
              "  \"Profile\": 0\n"
              "}\n");
    ToolRun toFile =
        runTool(dir(), "decode --type clubsim::transport::getUserGameData::Request out.bin back.json");
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    EXPECT_EQ(TempRoots::readFile(dir() + "/back.json"), decode.out);
}

TEST_F(RecordsCliTest, AFailedConversionSaysWhereAndLeavesTheOldOutput) {
    put("old.bin", "old bytes");
    put("bad.json", R"({"Score0": 40000})");
    ToolRun run = runTool(dir(), "encode --type clubsim::structs::GameResult bad.json old.bin");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "clubsim_records: bad.json: $.Score0: 40000 is out of range for i16 (-32768..32767)\n");
    EXPECT_EQ(TempRoots::readFile(dir() + "/old.bin"), "old bytes");
    EXPECT_FALSE(TempRoots::exists(dir() + "/old.bin.tmp"));

    put("short.bin", std::string("\x08\x00", 2));
    run = runTool(dir(), "decode --type clubsim::structs::GameResult short.bin");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("short.bin: $: the bytes end inside the record"), std::string::npos) << run.err;

    run = runTool(dir(), "encode --type clubsim::structs::GameResult missing.json x.bin");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot read missing.json"), std::string::npos) << run.err;
}

TEST_F(RecordsCliTest, NotesGoToStandardErrorAndTheJsonToStandardOutput) {
    // GameResult with Score0 = 2, then a field the record does not have.
    put("extra.bin", std::string("\x06\x00\x0a\x00\x02\x08\x00\x63\x00\x00\x00\x01\x00", 13));
    ToolRun run = runTool(dir(), "decode --type clubsim::structs::GameResult extra.bin");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(recordtest::json(run.out)["Score0"].GetInt(), 2);
    EXPECT_EQ(
        run.err,
        "clubsim_records: extra.bin: note: $: field id 99 (i32) is not in clubsim::structs::GameResult; "
        "skipped\n");
}

TEST_F(RecordsCliTest, TypesHelpAndWrongArguments) {
    ToolRun types = runTool(dir(), "types");
    ASSERT_EQ(types.status, 0);
    EXPECT_NE(types.out.find("\nclubsim::structs::Player\n"), std::string::npos);
    EXPECT_NE(types.out.find("\nclubsim::transport::getUserGameData::Response\n"), std::string::npos);
    EXPECT_EQ(types.out.rfind("QuorvelLib::AString\nQuorvelLib::Texts\n", 0), 0u);

    ToolRun help = runTool(dir(), "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("clubsim_records encode --type T in.json out.bin"), std::string::npos);

    const char* wrong[] = {
        "", "encode in.json out.bin", "decode --type X", "texts only.json", "types extra", "frobnicate"};
    for (const char* args : wrong) {
        SCOPED_TRACE(args);
        ToolRun run = runTool(dir(), args);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("usage:"), std::string::npos);
    }
}

TEST(RecordBuildRules, TheBuildMadeTheFilesFromTheirSources) {
    std::string expected, error;
    ASSERT_TRUE(tools::records::jsonToBinary("clubsim::structs::FormationSystem",
                                             recordtest::readFile(CLUBSIM_TOOLS_TEST_DATA "/formations.json"),
                                             &expected, &error))
        << error;
    EXPECT_EQ(recordtest::readFile(CLUBSIM_TOOLS_TEST_BUILT "/formations.dat"), expected);
    EXPECT_FALSE(recordtest::readFile(CLUBSIM_TOOLS_TEST_BUILT "/res/texts/text.dat").empty());
}

}  // namespace

namespace {

// A checked copy of a save file decodes to the record inside its frame, with a note; a damaged
// copy is refused.
TEST_F(RecordsCliTest, DecodeTakesACheckedSaveFileCopy) {
    std::string bare;
    ASSERT_TRUE(tools::records::jsonToBinary("clubsim::structs::IapReceipts",
                                             R"({"Receipts": {"1001": {"order-1": {"ProductId": "gems_60"}}}})",
                                             &bare, nullptr));
    const std::string framed = Thriftserialize::CheckedSaveFile::frame(bare, 3);
    put("save1", framed);
    ToolRun run = runTool(dir(), "decode --type IapReceipts save1");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("gems_60"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("note: a checked save-file copy, generation 3"), std::string::npos) << run.err;

    std::string damaged = framed;
    damaged[damaged.size() - 3] ^= 0x20;
    put("save1", damaged);
    run = runTool(dir(), "decode --type IapReceipts save1");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("save1: a checked save-file copy whose checksum or length does not match"),
              std::string::npos)
        << run.err;
}

// Hostile inputs end with exit 1 and a message naming the file, never with a crash or an output
// many times the input: JSON nested far past the reader's bound, and a list of millions of empty
// records, a byte each, that unfold into every field of the record at its default.
TEST_F(RecordsCliTest, HostileInputsAreRefusedWithExitOne) {
    put("deep.json", std::string(200000, '[') + std::string(200000, ']'));
    std::string list("\x0f\x00\x0a\x0c", 4);  // field 10 (RewardPlayerList): a list of records
    const uint32_t count = 4000000;
    for (int shift = 24; shift >= 0; shift -= 8) list.push_back(char((count >> shift) & 0xff));
    list.append(count, '\0');  // each record: its stop byte only
    list.push_back('\0');
    put("many.bin", list);
    const struct {
        const char* args;
        std::string message;
    } cases[] = {
        {"encode --type clubsim::structs::ChapterInfo deep.json out.bin",
         "deep.json: line 1 column 513: not JSON: nested deeper than 512 arrays and objects"},
        {"texts deep.json out.dat", "deep.json: line 1 column 513: not JSON: nested deeper than 512"},
        {"decode --type clubsim::structs::ChapterInfo many.bin out.json", "many.bin: $.RewardPlayerList["},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun run = runTool(dir(), c.args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        if (std::string(c.args).rfind("decode", 0) == 0) {
            // Refused by the memory its document takes, before the text bound is reached.
            const std::string bound = std::to_string(tools::records::decodeMemoryBoundFor(list.size()));
            EXPECT_NE(run.err.find("the JSON form would take more than " + bound + " bytes of memory"),
                      std::string::npos)
                << run.err;
        }
    }
    EXPECT_FALSE(TempRoots::exists(dir() + "/out.json"));
    EXPECT_FALSE(TempRoots::exists(dir() + "/out.bin"));
}

}  // namespace
