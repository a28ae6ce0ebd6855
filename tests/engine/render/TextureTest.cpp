/*
 * Gives the Texture constructor sizes and pixel counts that agree or disagree, and checks that a
 * mismatch leaves a 0 x 0 texture and one log line with its name.
 */
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

using namespace engine;

TEST(Texture, PixelsThatDoNotMakeTheSizeLeaveItEmptyWithOneLogLine) {
    // The product alone is not enough to decide: -2 x -4 gives 8, exactly the pixels supplied, yet
    // must be refused.
    struct Case {
        int width, height;
        std::size_t pixels;
        bool kept;
    } cases[] = {
        {4, 2, 8, true},  {0, 0, 0, true},    {4, 2, 7, false},
        {4, 2, 9, false}, {-2, -4, 8, false}, {3, 0, 1, false},
    };
    Log::setEchoToStderr(false);
    for (const Case& c : cases) {
        const std::size_t before = Log::count();
        Texture t(c.width, c.height, std::vector<uint32_t>(c.pixels, 0xFF102030u), "odd");
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " with " << c.pixels);
        EXPECT_EQ(t.width(), c.kept ? c.width : 0);
        EXPECT_EQ(t.height(), c.kept ? c.height : 0);
        EXPECT_EQ(t.pixels().size(), c.kept ? c.pixels : 0u);
        ASSERT_EQ(Log::count(), before + (c.kept ? 0 : 1));
        if (!c.kept) {
            EXPECT_NE(Log::lines().back().find("\"odd\""), std::string::npos);
        }
    }
    Log::setEchoToStderr(true);
}
