// Writes the placeholder pictures of the packaged resources into the built resource tree: plain
// PNG tiles with a darker border, at the sizes the layouts show them, from a list of lines
//
//     <path under the resource root>  <width>x<height>  #rrggbb
//
// A path may hold one numbered range, "[0-9]" or "[01-15]" (numbers as wide as the first one,
// zero-padded), or one choice, "{coin,diamond}"; the tiles of a range or choice step from the
// colour towards white, so that neighbours (rank frames, VIP badges) tell apart. After the
// colour, the word "finger" makes the picture a row of square frames, each a finger in the
// colour on a transparent background that points up and to the left at the frame's centre from
// just right of and below it (the focus pointer, anchored at its centre, so it never covers the
// control it points at); from frame to frame the finger taps towards the centre and back. A line
// that starts with "#" and anything after the colour that does are comments; blank lines are
// skipped.
//
//     clubsim_placeholder_pictures LIST ROOT STAMP
//
// Every picture is written through "<file>.tmp" and renamed, the stamp (the list of the pictures
// written, one path a line) last, so an interrupted run leaves no half-written picture and runs
// again. Exit status: 0 done, 1 a line of the list does
// not read or a file cannot be written (the message names the line or the file), 2 wrong
// arguments.
#include <zlib.h>

#include <sys/stat.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kMaxSide = 4096;

struct Colour {
    int r = 0, g = 0, b = 0;
};

struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
    Colour colour;
    bool finger = false;
};

void put32(std::string& out, uint32_t value) {
    out += char((value >> 24) & 0xff);
    out += char((value >> 16) & 0xff);
    out += char((value >> 8) & 0xff);
    out += char(value & 0xff);
}

void chunk(std::string& out, const char* type, const std::string& data) {
    put32(out, uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    put32(out, uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

// Distance from a point to the segment from a to b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::max(0.0, std::min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// One pixel of a finger frame of side s (x, y from its top-left corner; tap 0 to 2, how far the
// finger has moved towards the centre): the colour, its outline darker, and the share of the
// pixel the shape covers as the alpha.
void fingerPixel(const Entry& entry, double x, double y, double s, int tap, unsigned char rgba[4]) {
    const Colour edge{entry.colour.r * 6 / 10, entry.colour.g * 6 / 10, entry.colour.b * 6 / 10};
    const double unit = s / 128.0;
    // The finger runs down to the right at 25 degrees: it stays below the centre's height but
    // for the rim of its tip, and on a control at the bottom of the screen most of it shows.
    const double dx = 0.906, dy = 0.423;
    // The tip lies just right of and below the centre, the finger and the hand further along.
    const double tip = (12.0 - 2.0 * tap) * unit;
    const double tx = s / 2 + tip * dx, ty = s / 2 + tip * dy;
    const double fingerLength = 26 * unit, fingerRadius = 7 * unit;
    const double handAt = 38 * unit, handRadius = 15 * unit;
    const double outline = 2 * unit;
    const double finger =
        segmentDistance(x, y, tx, ty, tx + fingerLength * dx, ty + fingerLength * dy) - fingerRadius;
    const double hand = std::hypot(x - (tx + handAt * dx), y - (ty + handAt * dy)) - handRadius;
    const double inside = std::min(finger, hand);  // below 0 inside the shape
    const double coverage = std::max(0.0, std::min(1.0, 0.5 - inside));
    const Colour& c = inside > -outline ? edge : entry.colour;
    rgba[0] = static_cast<unsigned char>(c.r);
    rgba[1] = static_cast<unsigned char>(c.g);
    rgba[2] = static_cast<unsigned char>(c.b);
    rgba[3] = static_cast<unsigned char>(std::lround(coverage * 255));
}

// The PNG file of a tile: 8-bit RGBA, the colour with a border of two pixels at 60 per cent; or
// the frames of a finger.
bool pngOf(const Entry& entry, std::string& out) {
    const Colour edge{entry.colour.r * 6 / 10, entry.colour.g * 6 / 10, entry.colour.b * 6 / 10};
    const int border = std::min(2, std::min(entry.width, entry.height) / 4);
    // A finger's taps, frame by frame: out, half-way, in, half-way.
    const int taps[4] = {0, 1, 2, 1};
    std::string raw;
    raw.reserve(size_t(entry.height) * (size_t(entry.width) * 4 + 1));
    for (int y = 0; y < entry.height; ++y) {
        raw += char(0);  // no filter
        for (int x = 0; x < entry.width; ++x) {
            if (entry.finger) {
                const int side = entry.height;
                const int frame = x / side;
                unsigned char rgba[4];
                fingerPixel(entry, x - frame * side + 0.5, y + 0.5, side, taps[frame % 4], rgba);
                raw.append(reinterpret_cast<const char*>(rgba), 4);
                continue;
            }
            const bool onEdge =
                x < border || y < border || x >= entry.width - border || y >= entry.height - border;
            const Colour& c = onEdge ? edge : entry.colour;
            raw += char(c.r);
            raw += char(c.g);
            raw += char(c.b);
            raw += char(0xff);
        }
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return false;
    }
    packed.resize(packedSize);

    out.assign("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    put32(header, uint32_t(entry.width));
    put32(header, uint32_t(entry.height));
    header += char(8);  // bits per channel
    header += char(6);  // RGBA
    header += std::string(3, '\0');
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", "");
    return true;
}

bool makeDirectories(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        const std::string dir = file.substr(0, slash);
        if (mkdir(dir.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    if (!makeDirectories(path)) return false;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

bool readNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 6) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::atoi(text.c_str());
    return true;
}

// The paths of a pattern: one "[first-last]" range or one "{a,b}" choice at most.
bool expand(const std::string& pattern, std::vector<std::string>& paths, std::string& error) {
    const size_t open = pattern.find_first_of("[{");
    if (open == std::string::npos) {
        paths.push_back(pattern);
        return true;
    }
    const char closer = pattern[open] == '[' ? ']' : '}';
    const size_t close = pattern.find(closer, open);
    if (close == std::string::npos) {
        error = "a range or choice is not closed";
        return false;
    }
    const std::string head = pattern.substr(0, open);
    const std::string tail = pattern.substr(close + 1);
    if (tail.find_first_of("[{") != std::string::npos) {
        error = "a path holds one range or choice at most";
        return false;
    }
    const std::string inside = pattern.substr(open + 1, close - open - 1);
    if (closer == '}') {
        std::stringstream parts(inside);
        std::string part;
        while (std::getline(parts, part, ',')) {
            if (part.empty()) {
                error = "an empty choice";
                return false;
            }
            paths.push_back(head + part + tail);
        }
        return true;
    }
    const size_t dash = inside.find('-');
    int first = 0, last = 0;
    if (dash == std::string::npos || !readNumber(inside.substr(0, dash), first) ||
        !readNumber(inside.substr(dash + 1), last) || last < first) {
        error = "a range reads [first-last] with first <= last";
        return false;
    }
    const int width = int(dash);
    for (int i = first; i <= last; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%0*d", width, i);
        paths.push_back(head + number + tail);
    }
    return true;
}

bool readColour(const std::string& text, Colour& colour) {
    if (text.size() != 7 || text[0] != '#') return false;
    for (size_t i = 1; i < 7; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    const long value = std::strtol(text.c_str() + 1, nullptr, 16);
    colour = {int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff)};
    return true;
}

bool readSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    if (!readNumber(text.substr(0, x), width) || !readNumber(text.substr(x + 1), height)) return false;
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

// The entries of one line; false with the reason for a line that does not read.
bool readLine(const std::string& line, std::vector<Entry>& entries, std::string& error) {
    std::stringstream words(line);
    std::string pattern, size, colour, extra;
    if (!(words >> pattern) || pattern[0] == '#') return true;
    Entry entry;
    if (!(words >> size) || !readSize(size, entry.width, entry.height)) {
        error = "expected a size such as 48x48 (1 to 4096 pixels a side) after the path";
        return false;
    }
    if (!(words >> colour) || !readColour(colour, entry.colour)) {
        error = "expected a colour such as #3a6ea5 after the size";
        return false;
    }
    if (words >> extra && extra == "finger") {
        entry.finger = true;
        if (entry.width % entry.height != 0) {
            error = "a finger's frames are square: the width is a whole number of heights";
            return false;
        }
        if (!(words >> extra)) extra.clear();
    }
    if (!extra.empty() && extra[0] != '#') {
        error = "unexpected \"" + extra + "\" after the colour (a comment starts with #)";
        return false;
    }
    if (pattern.find("..") != std::string::npos || pattern[0] == '/') {
        error = "the path must stay under the resource root";
        return false;
    }
    std::vector<std::string> paths;
    if (!expand(pattern, paths, error)) return false;
    const Colour base = entry.colour;
    for (size_t i = 0; i < paths.size(); ++i) {
        entry.path = paths[i];
        // Up to half-way to white over a range, so the last one still shows the colour.
        const int step = paths.size() > 1 ? int(i * 128 / (paths.size() - 1)) : 0;
        entry.colour = {base.r + (255 - base.r) * step / 256, base.g + (255 - base.g) * step / 256,
                        base.b + (255 - base.b) * step / 256};
        entries.push_back(entry);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: clubsim_placeholder_pictures LIST ROOT STAMP\n");
        return 2;
    }
    const std::string listPath = argv[1];
    const std::string root = argv[2];
    std::ifstream list(listPath);
    if (!list) {
        std::fprintf(stderr, "%s: cannot be read\n", listPath.c_str());
        return 1;
    }
    std::vector<Entry> entries;
    std::string line;
    for (int number = 1; std::getline(list, line); ++number) {
        std::string error;
        if (!readLine(line, entries, error)) {
            std::fprintf(stderr, "%s:%d: %s\n", listPath.c_str(), number, error.c_str());
            return 1;
        }
    }
    for (const Entry& entry : entries) {
        std::string bytes;
        const std::string path = root + "/" + entry.path;
        if (!pngOf(entry, bytes) || !writeFile(path, bytes)) {
            std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
            return 1;
        }
    }
    // The stamp lists the pictures, so the build can tell them from stale files.
    std::string written;
    for (const Entry& entry : entries) written += entry.path + "\n";
    if (!writeFile(argv[3], written)) {
        std::fprintf(stderr, "%s: cannot be written\n", argv[3]);
        return 1;
    }
    return 0;
}
