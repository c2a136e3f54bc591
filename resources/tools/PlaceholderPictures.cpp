// Writes the placeholder pictures of the packaged resources into the built resource tree: PNG
// tiles with a darker border, at the sizes the layouts show them, from a list of lines
//
//     <path under the resource root>  <width>x<height>  #rrggbb  [shape]  ["label"]
//
// A path may hold one numbered range, "[0-9]" or "[01-15]" (numbers as wide as the first one,
// zero-padded), or one choice, "{coin,diamond}"; the tiles of a range or choice step from the
// colour towards white, so that neighbours (rank frames, VIP badges) tell apart. The shape is
// "tile" (the default), "circle" (a disc, as a coin), "diamond" (a rhombus), "clear" (nothing
// but the label, on a transparent ground) or "finger": a row of square frames, each a finger in
// the colour on a transparent background that points up and to the left at the frame's centre
// from just right of and below it (the focus pointer, anchored at its centre, so it never covers
// the control it points at); from frame to frame the finger taps towards the centre and back. The label is
// drawn in white block letters with a dark outline, centred and as large as the picture allows (A-Z, 0-9 and
// " +-%!.:/?"; small letters are drawn as capitals); "{}" in it stands for the range's number or the choice's
// word. A label that does not fit the picture fails the line. A line that starts with "#" and anything after
// the label that does are comments; blank lines are skipped.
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

enum class Shape { Tile, Circle, Diamond, Clear, Finger };

struct Entry {
    std::string path;
    int width = 0;
    int height = 0;
    Colour colour;
    Shape shape = Shape::Tile;
    std::string label;
};

// Block letters of 5 x 7 cells, the top row first.
struct Glyph {
    char c;
    const char* rows[7];
};

const Glyph kGlyphs[] = {
    {'A', {"01110", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'B', {"11110", "10001", "10001", "11110", "10001", "10001", "11110"}},
    {'C', {"01110", "10001", "10000", "10000", "10000", "10001", "01110"}},
    {'D', {"11110", "10001", "10001", "10001", "10001", "10001", "11110"}},
    {'E', {"11111", "10000", "10000", "11110", "10000", "10000", "11111"}},
    {'F', {"11111", "10000", "10000", "11110", "10000", "10000", "10000"}},
    {'G', {"01110", "10001", "10000", "10111", "10001", "10001", "01111"}},
    {'H', {"10001", "10001", "10001", "11111", "10001", "10001", "10001"}},
    {'I', {"01110", "00100", "00100", "00100", "00100", "00100", "01110"}},
    {'J', {"00111", "00010", "00010", "00010", "00010", "10010", "01100"}},
    {'K', {"10001", "10010", "10100", "11000", "10100", "10010", "10001"}},
    {'L', {"10000", "10000", "10000", "10000", "10000", "10000", "11111"}},
    {'M', {"10001", "11011", "10101", "10101", "10001", "10001", "10001"}},
    {'N', {"10001", "10001", "11001", "10101", "10011", "10001", "10001"}},
    {'O', {"01110", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'P', {"11110", "10001", "10001", "11110", "10000", "10000", "10000"}},
    {'Q', {"01110", "10001", "10001", "10001", "10101", "10010", "01101"}},
    {'R', {"11110", "10001", "10001", "11110", "10100", "10010", "10001"}},
    {'S', {"01111", "10000", "10000", "01110", "00001", "00001", "11110"}},
    {'T', {"11111", "00100", "00100", "00100", "00100", "00100", "00100"}},
    {'U', {"10001", "10001", "10001", "10001", "10001", "10001", "01110"}},
    {'V', {"10001", "10001", "10001", "10001", "10001", "01010", "00100"}},
    {'W', {"10001", "10001", "10001", "10101", "10101", "10101", "01010"}},
    {'X', {"10001", "10001", "01010", "00100", "01010", "10001", "10001"}},
    {'Y', {"10001", "10001", "01010", "00100", "00100", "00100", "00100"}},
    {'Z', {"11111", "00001", "00010", "00100", "01000", "10000", "11111"}},
    {'0', {"01110", "10001", "10011", "10101", "11001", "10001", "01110"}},
    {'1', {"00100", "01100", "00100", "00100", "00100", "00100", "01110"}},
    {'2', {"01110", "10001", "00001", "00010", "00100", "01000", "11111"}},
    {'3', {"11111", "00010", "00100", "00010", "00001", "10001", "01110"}},
    {'4', {"00010", "00110", "01010", "10010", "11111", "00010", "00010"}},
    {'5', {"11111", "10000", "11110", "00001", "00001", "10001", "01110"}},
    {'6', {"00110", "01000", "10000", "11110", "10001", "10001", "01110"}},
    {'7', {"11111", "00001", "00010", "00100", "01000", "01000", "01000"}},
    {'8', {"01110", "10001", "10001", "01110", "10001", "10001", "01110"}},
    {'9', {"01110", "10001", "10001", "01111", "00001", "00010", "01100"}},
    {'+', {"00000", "00100", "00100", "11111", "00100", "00100", "00000"}},
    {'-', {"00000", "00000", "00000", "11111", "00000", "00000", "00000"}},
    {'%', {"11000", "11001", "00010", "00100", "01000", "10011", "00011"}},
    {'!', {"00100", "00100", "00100", "00100", "00100", "00000", "00100"}},
    {'.', {"00000", "00000", "00000", "00000", "00000", "01100", "01100"}},
    {':', {"00000", "01100", "01100", "00000", "01100", "01100", "00000"}},
    {'/', {"00000", "00001", "00010", "00100", "01000", "10000", "00000"}},
    {'?', {"01110", "10001", "00001", "00010", "00100", "00000", "00100"}},
    {' ', {"00000", "00000", "00000", "00000", "00000", "00000", "00000"}},
};

const Glyph* glyphOf(char c) {
    const char upper = char(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& glyph : kGlyphs) {
        if (glyph.c == upper) return &glyph;
    }
    return nullptr;
}

// The label's cells are 6 wide (a letter and a gap) but the last letter's gap, 7 high.
int labelUnits(const std::string& label) {
    return label.empty() ? 0 : int(label.size()) * 6 - 1;
}

// The largest whole size of a cell at which the label fits inside the picture's border and a
// margin of one pixel; 0 when it does not fit at all.
int labelScale(const Entry& entry, int border) {
    if (entry.label.empty()) return 0;
    int width = entry.width - 2 * (border + 1);
    int height = entry.height - 2 * (border + 1);
    // Inside a disc or a rhombus the label keeps to the middle.
    if (entry.shape == Shape::Circle || entry.shape == Shape::Diamond) {
        width = width * 7 / 10;
        height = height * 7 / 10;
    }
    if (width <= 0 || height <= 0) return 0;
    return std::min(width / labelUnits(entry.label), height / 7);
}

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

struct Pixel {
    unsigned char r = 0, g = 0, b = 0, a = 0;
};

// Distance from a point to the segment from a to b.
double segmentDistance(double px, double py, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::max(0.0, std::min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)));
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// One pixel of a finger frame of side s (x, y from its top-left corner; tap 0 to 2, how far the
// finger has moved towards the centre): the colour, its outline darker, and the share of the
// pixel the shape covers as the alpha.
Pixel fingerPixel(const Entry& entry, double x, double y, double s, int tap) {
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
    return {static_cast<unsigned char>(c.r), static_cast<unsigned char>(c.g), static_cast<unsigned char>(c.b),
            static_cast<unsigned char>(std::lround(coverage * 255))};
}

// The ground of the picture: a tile with a darker border, a disc or a rhombus with a darker rim
// on a transparent ground, or nothing.
std::vector<Pixel> groundOf(const Entry& entry, int border) {
    const Colour& c = entry.colour;
    const Pixel fill{(unsigned char)c.r, (unsigned char)c.g, (unsigned char)c.b, 0xff};
    const Pixel edge{(unsigned char)(c.r * 6 / 10), (unsigned char)(c.g * 6 / 10),
                     (unsigned char)(c.b * 6 / 10), 0xff};
    std::vector<Pixel> pixels(size_t(entry.width) * size_t(entry.height));
    const double cx = entry.width / 2.0, cy = entry.height / 2.0;
    const double rim = std::max(1, border);
    for (int y = 0; y < entry.height; ++y) {
        for (int x = 0; x < entry.width; ++x) {
            Pixel& p = pixels[size_t(y) * size_t(entry.width) + size_t(x)];
            const double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
            switch (entry.shape) {
                case Shape::Tile:
                    p = x < border || y < border || x >= entry.width - border || y >= entry.height - border
                            ? edge
                            : fill;
                    break;
                case Shape::Circle: {
                    const double d = std::sqrt(dx * dx + dy * dy);
                    if (d <= 1.0) p = d >= 1.0 - rim / std::min(cx, cy) ? edge : fill;
                    break;
                }
                case Shape::Diamond: {
                    const double d = std::fabs(dx) + std::fabs(dy);
                    if (d <= 1.0) p = d >= 1.0 - 1.5 * rim / std::min(cx, cy) ? edge : fill;
                    break;
                }
                case Shape::Finger: {
                    // A finger's taps, frame by frame: out, half-way, in, half-way.
                    static const int taps[4] = {0, 1, 2, 1};
                    const int side = entry.height;
                    const int frame = x / side;
                    p = fingerPixel(entry, x - frame * side + 0.5, y + 0.5, side, taps[frame % 4]);
                    break;
                }
                case Shape::Clear:
                    break;
            }
        }
    }
    return pixels;
}

// Draws the label centred: the outline (the letters' cells widened on every side) first, then
// the letters in white.
void drawLabel(const Entry& entry, int scale, std::vector<Pixel>& pixels) {
    const int width = labelUnits(entry.label) * scale;
    const int height = 7 * scale;
    const int left = (entry.width - width) / 2;
    const int top = (entry.height - height) / 2;
    const int outline = std::max(1, scale / 3);
    const Pixel dark{0x10, 0x10, 0x10, 0xff};
    const Pixel white{0xff, 0xff, 0xff, 0xff};
    for (int pass = 0; pass < 2; ++pass) {
        const int grow = pass == 0 ? outline : 0;
        const Pixel& ink = pass == 0 ? dark : white;
        for (size_t i = 0; i < entry.label.size(); ++i) {
            const Glyph* glyph = glyphOf(entry.label[i]);
            for (int row = 0; row < 7; ++row) {
                for (int column = 0; column < 5; ++column) {
                    if (glyph->rows[row][column] != '1') continue;
                    const int x0 = left + (int(i) * 6 + column) * scale - grow;
                    const int y0 = top + row * scale - grow;
                    for (int y = std::max(0, y0); y < std::min(entry.height, y0 + scale + 2 * grow); ++y) {
                        for (int x = std::max(0, x0); x < std::min(entry.width, x0 + scale + 2 * grow); ++x)
                            pixels[size_t(y) * size_t(entry.width) + size_t(x)] = ink;
                    }
                }
            }
        }
    }
}

int borderOf(const Entry& entry) {
    return std::min(2, std::min(entry.width, entry.height) / 4);
}

// The PNG file of a picture: 8-bit RGBA.
bool pngOf(const Entry& entry, std::string& out) {
    const int border = borderOf(entry);
    std::vector<Pixel> pixels = groundOf(entry, border);
    if (!entry.label.empty()) drawLabel(entry, labelScale(entry, border), pixels);
    std::string raw;
    raw.reserve(size_t(entry.height) * (size_t(entry.width) * 4 + 1));
    for (int y = 0; y < entry.height; ++y) {
        raw += char(0);  // no filter
        for (int x = 0; x < entry.width; ++x) {
            const Pixel& p = pixels[size_t(y) * size_t(entry.width) + size_t(x)];
            raw += char(p.r);
            raw += char(p.g);
            raw += char(p.b);
            raw += char(p.a);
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

// The paths of a pattern: one "[first-last]" range or one "{a,b}" choice at most; with each path
// its number or word (empty for a plain path).
bool expand(const std::string& pattern, std::vector<std::string>& paths, std::vector<std::string>& items,
            std::string& error) {
    const size_t open = pattern.find_first_of("[{");
    if (open == std::string::npos) {
        paths.push_back(pattern);
        items.push_back("");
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
            items.push_back(part);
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
        items.push_back(number);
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

// The shape and label words after the colour, up to a comment.
bool readLook(const std::string& rest, Entry& entry, std::string& error) {
    size_t i = 0;
    bool shapeRead = false, labelRead = false;
    while (i < rest.size()) {
        if (std::isspace(static_cast<unsigned char>(rest[i]))) {
            ++i;
            continue;
        }
        if (rest[i] == '#') return true;
        if (rest[i] == '"') {
            const size_t close = rest.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a label is not closed (\"label\")";
                return false;
            }
            if (labelRead) {
                error = "a line holds one label at most";
                return false;
            }
            entry.label = rest.substr(i + 1, close - i - 1);
            if (entry.label.empty()) {
                error = "an empty label";
                return false;
            }
            labelRead = true;
            i = close + 1;
            continue;
        }
        size_t end = i;
        while (end < rest.size() && !std::isspace(static_cast<unsigned char>(rest[end]))) ++end;
        const std::string word = rest.substr(i, end - i);
        const struct {
            const char* name;
            Shape shape;
        } shapes[] = {{"tile", Shape::Tile},
                      {"circle", Shape::Circle},
                      {"diamond", Shape::Diamond},
                      {"clear", Shape::Clear},
                      {"finger", Shape::Finger}};
        bool known = false;
        for (const auto& s : shapes) {
            if (word == s.name && !shapeRead && !labelRead) {
                entry.shape = s.shape;
                known = shapeRead = true;
            }
        }
        if (!known) {
            error = "unexpected \"" + word +
                    "\" after the colour (a shape, tile, circle, diamond, clear or finger, "
                    "then a \"label\"; a comment starts with #)";
            return false;
        }
        i = end;
    }
    return true;
}

// The entries of one line; false with the reason for a line that does not read.
bool readLine(const std::string& line, std::vector<Entry>& entries, std::string& error) {
    std::stringstream words(line);
    std::string pattern, size, colour;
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
    std::string rest;
    std::getline(words, rest);
    if (!readLook(rest, entry, error)) return false;
    if (entry.shape == Shape::Finger && entry.width % entry.height != 0) {
        error = "a finger's frames are square: the width is a whole number of heights";
        return false;
    }
    if (pattern.find("..") != std::string::npos || pattern[0] == '/') {
        error = "the path must stay under the resource root";
        return false;
    }
    std::vector<std::string> paths, items;
    if (!expand(pattern, paths, items, error)) return false;
    const Colour base = entry.colour;
    const std::string label = entry.label;
    for (size_t i = 0; i < paths.size(); ++i) {
        entry.path = paths[i];
        // Up to half-way to white over a range, so the last one still shows the colour.
        const int step = paths.size() > 1 ? int(i * 128 / (paths.size() - 1)) : 0;
        entry.colour = {base.r + (255 - base.r) * step / 256, base.g + (255 - base.g) * step / 256,
                        base.b + (255 - base.b) * step / 256};
        entry.label = label;
        for (size_t at = entry.label.find("{}"); at != std::string::npos; at = entry.label.find("{}", at))
            entry.label.replace(at, 2, items[i]);
        for (char c : entry.label) {
            if (!glyphOf(c)) {
                error = std::string("the label of ") + entry.path + " holds \"" + c +
                        "\", which has no letter (A-Z, 0-9 and \" +-%!.:/?\")";
                return false;
            }
        }
        if (!entry.label.empty() && labelScale(entry, borderOf(entry)) < 1) {
            error = "the label \"" + entry.label + "\" does not fit " + entry.path;
            return false;
        }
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
