// Window mode's options: the renderer's name and the first size, good and bad.
#include "host/desktop/Options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace spotdiff;

namespace {

// Builds the argument array that a main function would receive. The list is taken by value because
// the parser wants writable characters, and the pointers stay valid only until this function
// returns.
std::optional<Options> parse(std::vector<std::string> args, std::string& error) {
    // The program name goes in before any pointer is taken, since inserting moves the strings.
    args.insert(args.begin(), "spotdiff");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data(), error);
}

TEST(OptionsTest, RendererAndSizeAreCheckedWithAClearError) {
    std::string error;
    std::optional<Options> defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->renderer, "surface");
    EXPECT_EQ(defaults->windowWidth, 1024);
    EXPECT_EQ(defaults->windowHeight, 768);

    std::optional<Options> o = parse({"--renderer", "gles", "--size", "1920x1080"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->renderer, "gles");
    EXPECT_EQ(o->windowWidth, 1920);
    EXPECT_EQ(o->windowHeight, 1080);

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    // The size cases separate shape from range: 32x32 is well formed but too small, while -5x-5 is
    // already refused for its form.
    const Bad bad[] = {
        {{"--renderer", "vulkan"}, "--renderer is surface, sdl, software or gles"},
        {{"--size", "1920"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1920x"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "x1080"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "32x32"}, "each from 64 to 16384"},
        {{"--size", "99999x1080"}, "each from 64 to 16384"},
        {{"--size", "-5x-5"}, "--size needs WIDTHxHEIGHT"},
        {{"--size"}, "needs a value"},
    };
    for (const Bad& b : bad) {
        // Cleared so that a message left by the previous case cannot satisfy this one.
        error.clear();
        EXPECT_FALSE(parse(b.args, error)) << b.args[0];
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

}  // namespace
