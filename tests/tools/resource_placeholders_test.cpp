// The writer of the placeholder pictures: a picture says what it stands for (a disc for a coin,
// a rhombus for a diamond, a block-letter label with the number of its range), and a line whose
// label cannot be drawn or does not fit fails with its line number. The pictures are read back
// with SDL_image, as the renderer reads them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "tests/support/Programs.h"
#include "tests/support/TempRoots.h"

namespace {

using testsupport::TempRoots;

struct Picture {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface{nullptr, SDL_FreeSurface};

    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool loaded() const { return surface != nullptr; }
    int width() const { return surface->w; }
    int height() const { return surface->h; }
    // The pixel at (x, y) from the top left, as r, g, b, a.
    SDL_Color at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + 4 * x;
        return {p[0], p[1], p[2], p[3]};
    }
    int count(bool (*match)(SDL_Color)) const {
        int n = 0;
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) n += match(at(x, y));
        return n;
    }
};

bool white(SDL_Color c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

class PlaceholderPicturesTest : public ::testing::Test {
protected:
    // Runs the writer on the list; its exit status, with its messages in `output`.
    int write(const std::string& list) {
        TempRoots::writeFile(roots.base() + "/list.txt", list);
        const std::string command =
            testsupport::programShellCommand(CLUBSIM_PLACEHOLDER_TOOL, {roots.base() + "/list.txt", roots.base() + "/out",
                                                                        roots.base() + "/stamp"}) +
            " 2>" + roots.base() + "/errors.txt";
        const int status = std::system(command.c_str());
        output = TempRoots::readFile(roots.base() + "/errors.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    Picture picture(const std::string& name) { return Picture(roots.base() + "/out/" + name); }

    TempRoots roots;
    std::string output;
};

TEST_F(PlaceholderPicturesTest, PicturesSayWhatTheyStandFor) {
    ASSERT_EQ(write("a/coin.png 48x48 #e0b030 circle\n"
                    "a/diamond.png 48x48 #40a8e8 diamond\n"
                    "a/round[1-12].png 120x120 #000000 clear \"{}\"   # the round's number\n"
                    "a/vip{3,15}.png 60x30 #a07a20 \"VIP{}\"\n"
                    "a/tile.png 20x20 #808080\n"),
              0)
        << output;
    // Shapes: transparent corners round a disc or a rhombus of the colour.
    for (const char* name : {"a/coin.png", "a/diamond.png"}) {
        SCOPED_TRACE(name);
        const Picture shape = picture(name);
        ASSERT_TRUE(shape.loaded());
        EXPECT_EQ(shape.at(1, 1).a, 0);
        EXPECT_EQ(shape.at(46, 46).a, 0);
        EXPECT_EQ(shape.at(24, 24).a, 255);
    }
    EXPECT_EQ(picture("a/coin.png").at(24, 24).r, 0xe0);
    // A rhombus leaves the corners of its box empty where a disc fills them.
    EXPECT_EQ(picture("a/diamond.png").at(10, 10).a, 0);
    EXPECT_EQ(picture("a/coin.png").at(10, 10).a, 255);

    // Labels: white letters, the number of each picture of the range, on a clear ground.
    const Picture one = picture("a/round1.png"), seven = picture("a/round7.png"),
                  twelve = picture("a/round12.png");
    ASSERT_TRUE(one.loaded() && seven.loaded() && twelve.loaded());
    EXPECT_GT(one.count(white), 200);
    EXPECT_NE(one.count(white), seven.count(white)) << "each picture shows its own number";
    EXPECT_GT(twelve.count(white), 200);
    EXPECT_EQ(one.at(0, 0).a, 0);
    EXPECT_NE(picture("a/vip3.png").count(white), picture("a/vip15.png").count(white));
    // A plain tile stays a tile: its colour inside a darker border, nothing written on it.
    const Picture tile = picture("a/tile.png");
    EXPECT_EQ(tile.count(white), 0);
    EXPECT_EQ(tile.at(10, 10).r, 0x80);
    EXPECT_LT(tile.at(0, 0).r, 0x80);
}

TEST_F(PlaceholderPicturesTest, LabelsThatCannotBeDrawnFailTheirLine) {
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"b/small.png 10x10 #000000 \"TOOLONG\"", "does not fit"},
        {"b/accent.png 40x40 #000000 \"\xc3\xa9\"", "has no letter"},
        {"b/shape.png 40x40 #000000 square", "unexpected \"square\""},
        {"b/open.png 40x40 #000000 \"open", "not closed"},
        {"b/two.png 40x40 #000000 \"A\" \"B\"", "one label at most"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(write(std::string("ok.png 8x8 #000000\n") + c.line + "\n"), 1);
        EXPECT_NE(output.find(":2: "), std::string::npos) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
}

}  // namespace
