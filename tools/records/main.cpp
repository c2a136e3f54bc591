// clubsim_records: readable JSON <-> the Thrift binary form of any record of the game's IDL, and
// the text table from its readable source. See --help and docs/records.md.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "codec/CheckedSaveFile.h"
#include "tools/records/RecordJson.h"
#include "tools/records/TextTable.h"

namespace {

using tools::records::RecordJson;

// A script tells the failures apart by these statuses, which kHelp spells out too, so the numbers
// change in both places. An unreadable input or an unwritable output also ends in 1.
constexpr int kFailed = 1;
constexpr int kUsage = 2;

const char kHelp[] =
    "usage:\n"
    "  clubsim_records encode --type T in.json out.bin   JSON -> the record's binary form\n"
    "  clubsim_records decode --type T in.bin [out.json] binary -> JSON (printed without out.json)\n"
    "  clubsim_records texts in.json out.dat             the text table from its source\n"
    "  clubsim_records types                             every record name, one a line\n"
    "  clubsim_records --help\n"
    "\n"
    "T is a record's qualified name (clubsim::structs::Player,\n"
    "clubsim::transport::getUserGameData::Response, QuorvelLib::Texts) or the end of exactly one\n"
    "such name (GameResult, getUserGameData::Response). \"-\" reads standard input or writes\n"
    "standard output. Outputs are written through a temporary file and replace the old file\n"
    "only when the conversion succeeded.\n"
    "Exit status: 0 done, 1 the input does not convert, 2 wrong arguments.\n";

// The reason and the help go to standard error, so they do not mix with a result piped from
// standard output. The status is returned so that a command can end by returning this call.
int usage(const std::string& why) {
    std::fprintf(stderr, "clubsim_records: %s\n%s", why.c_str(), kHelp);
    return kUsage;
}

bool readAll(const std::string& path, std::string* bytes, std::string* error) {
    if (path == "-") {
        // Stream-buffer iterators take the characters as they come; reading with >> would skip
        // white space and so lose bytes of a binary record.
        bytes->assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return false;
    }
    std::ostringstream all;
    // An empty file sets the fail bit of "all", not of "in", so it is read as empty bytes and the
    // conversion decides what they are worth.
    all << in.rdbuf();
    if (in.bad()) {
        *error = "cannot read " + path;
        return false;
    }
    *bytes = all.str();
    return true;
}

// Through "<path>.tmp" renamed over the old file, so a failed run never leaves a partial output.
bool writeAll(const std::string& path, const std::string& bytes, std::string* error) {
    if (path == "-") {
        std::cout.write(bytes.data(), std::streamsize(bytes.size()));
        // Flushed before the state is read, so that a write error still held back by buffering
        // counts.
        std::cout.flush();
        return bool(std::cout);
    }
    // The temporary lies in the target's own directory, so the rename does not have to move data
    // between file systems.
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        // Closing writes out what is still buffered, and a full disk may show only then, so the
        // stream is tested afterwards. The same test catches a failed open, as writing to an
        // unopened stream sets its error state.
        out.close();
        if (!out) {
            std::remove(temporary.c_str());
            *error = "cannot write " + path;
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

int failed(const std::string& where, const std::string& error) {
    std::fprintf(stderr, "clubsim_records: %s: %s\n", where.c_str(), error.c_str());
    return kFailed;
}

// Takes "--type T" or "--type=T" out of the arguments.
bool takeType(std::vector<std::string>& args, std::string* type) {
    // The option may stand anywhere: {"in.json", "--type", "Player", "out.bin"} leaves {"in.json",
    // "out.bin"}. The search stops at the first one, so a second stays in args and upsets the
    // caller's count of files.
    for (size_t i = 0; i < args.size(); ++i) {
        // A "--type" with no word after it matches neither form, so the function ends false and
        // the caller reports the type as missing.
        if (args[i] == "--type" && i + 1 < args.size()) {
            *type = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            return true;
        }
        if (args[i].rfind("--type=", 0) == 0) {
            *type = args[i].substr(7);
            args.erase(args.begin() + long(i));
            return true;
        }
    }
    return false;
}

// The arguments come by value because takeType erases from them. It has to run before the count,
// which then sees file names alone.
int encode(std::vector<std::string> args) {
    std::string type, text, bytes, error;
    if (!takeType(args, &type)) return usage("encode needs --type T");
    if (args.size() != 2) return usage("encode takes an input and an output file");
    if (!readAll(args[0], &text, &error)) return failed(args[0], error);
    // The whole conversion happens in memory before writeAll is reached, so a fault in the JSON
    // leaves an existing output file untouched.
    if (!RecordJson::shared().encodeText(type, text, &bytes, &error)) return failed(args[0], error);
    if (!writeAll(args[1], bytes, &error)) return failed(args[1], error);
    return 0;
}

int decode(std::vector<std::string> args) {
    std::string type, bytes, text, error;
    if (!takeType(args, &type)) return usage("decode needs --type T");
    if (args.size() != 1 && args.size() != 2)
        return usage("decode takes an input file and maybe an output file");
    if (!readAll(args[0], &bytes, &error)) return failed(args[0], error);
    std::vector<std::string> notes;
    // A checked copy of a save file ("save1", "accountsystem", a chat day): its frame is checked
    // and taken off, and the record inside is decoded.
    if (Thriftserialize::CheckedSaveFile::looksFramed(bytes)) {
        std::string record;
        uint64_t generation = 0;
        if (!Thriftserialize::CheckedSaveFile::unframe(bytes, &record, &generation))
            return failed(args[0], "a checked save-file copy whose checksum or length does not match (damaged)");
        notes.push_back("a checked save-file copy, generation " + std::to_string(generation));
        // From here on bytes holds the bare record, as if the file had never been framed. encode
        // does not put a frame back.
        bytes.swap(record);
    }
    if (!RecordJson::shared().decodeText(type, bytes, &text, &error, &notes)) return failed(args[0], error);
    // Notes are printed only after a successful decode, and on standard error, so the JSON on
    // standard output stays parseable.
    for (const std::string& note : notes)
        std::fprintf(stderr, "clubsim_records: %s: note: %s\n", args[0].c_str(), note.c_str());
    const std::string out = args.size() == 2 ? args[1] : "-";
    if (!writeAll(out, text, &error)) return failed(out, error);
    return 0;
}

int texts(const std::vector<std::string>& args) {
    if (args.size() != 2) return usage("texts takes a source and an output file");
    std::string text, bytes, error;
    if (!readAll(args[0], &text, &error)) return failed(args[0], error);
    if (!tools::records::buildTextTableBinary(text, &bytes, &error)) return failed(args[0], error);
    if (!writeAll(args[1], bytes, &error)) return failed(args[1], error);
    return 0;
}

int types(const std::vector<std::string>& args) {
    if (!args.empty()) return usage("types takes no arguments");
    const auto& schema = RecordJson::shared().schema();
    // A schema that failed to load is reported with status 1 instead of passing for a short or
    // empty list of names.
    if (!schema.loadError().empty()) return failed("schema", schema.loadError());
    for (const auto* record : schema.records()) std::printf("%s\n", record->qualifiedName.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage("no command given");
    // Copied before the erase, which moves the later arguments down over this element.
    const std::string command = args[0];
    args.erase(args.begin());
    if (command == "--help" || command == "-h" || command == "help") {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (command == "encode") return encode(args);
    if (command == "decode") return decode(args);
    if (command == "texts") return texts(args);
    if (command == "types") return types(args);
    return usage("unknown command " + command);
}
