/*
 * Checks how host calls behave when the process has no Java VM. A call is matched to a registered
 * desktop handler by class, method and signature, and is recorded with the current frame number
 * whether or not a handler answers. Handlers, the frame counter and the record list are static
 * state that outlives a test, so the fixture empties the list before each test and unregisters its
 * handler and counter afterwards.
 */
#include "engine/jni/HostBridge.h"

#include <gtest/gtest.h>

namespace {

using engine::HostBridge;
using engine::HostCallRecord;

constexpr const char* kClass = "com/example/Host";

class HostBridgeTest : public ::testing::Test {
  protected:
    void SetUp() override { HostBridge::clearRecordedCalls(); }
    // The callbacks set by the tests capture locals of the test body by reference. Left
    // registered, they would reach into a dead stack frame on the next call. Only the "share" key
    // is removed here, so a test that registers another key must remove it itself.
    void TearDown() override {
        HostBridge::setDesktopHandler(kClass, "share", "(Ljava/lang/String;)V", nullptr);
        HostBridge::setFrameCounter(nullptr);
    }
};

TEST_F(HostBridgeTest, WithoutAVmCallsGoToTheDesktopHandler) {
    // With a VM present the call would go to Java first and the handler would not be asked.
    ASSERT_FALSE(HostBridge::hasJavaVM());
    std::vector<std::string> seen;
    HostBridge::setDesktopHandler(kClass, "share", "(Ljava/lang/String;)V",
                                  [&](const std::vector<std::string>& args) { seen = args; });
    EXPECT_TRUE(HostBridge::callStatic(kClass, "share", "(Ljava/lang/String;)V", {"a.png"}));
    EXPECT_EQ(seen, std::vector<std::string>{"a.png"});
    // Class, method and signature must all match.
    seen.clear();
    EXPECT_FALSE(HostBridge::callStatic(kClass, "share", "(I)V", {"1"}));
    EXPECT_FALSE(HostBridge::callStatic(kClass, "Share", "(Ljava/lang/String;)V", {"b"}));
    EXPECT_FALSE(HostBridge::callStatic("com/example/Other", "share", "(Ljava/lang/String;)V"));
    EXPECT_TRUE(seen.empty());
    // The matching handler is still registered, yet this entry point answers false: it does not
    // fall back to the desktop.
    EXPECT_FALSE(HostBridge::callJavaStatic(kClass, "share", "(Ljava/lang/String;)V", {"c"}));
}

TEST_F(HostBridgeTest, EveryCallIsRecordedFoundOrNot) {
    std::uint64_t frame = 41;
    HostBridge::setFrameCounter([&] { return frame; });
    HostBridge::setDesktopHandler(kClass, "share", "(Ljava/lang/String;)V",
                                  [](const std::vector<std::string>&) {});
    HostBridge::callStatic(kClass, "share", "(Ljava/lang/String;)V", {"a.png"});
    frame = 42;
    HostBridge::callStatic(kClass, "missing", "()V");
    auto calls = HostBridge::recordedCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (HostCallRecord{41, kClass, "share", "(Ljava/lang/String;)V", {"a.png"}}));
    EXPECT_EQ(calls[1], (HostCallRecord{42, kClass, "missing", "()V", {}}));
    // Plumbing calls are not what the game asked of its host.
    HostBridge::callJavaStatic(kClass, "share", "(Ljava/lang/String;)V", {"x"});
    EXPECT_EQ(HostBridge::recordedCalls().size(), 2u);
    HostBridge::clearRecordedCalls();
    EXPECT_TRUE(HostBridge::recordedCalls().empty());
}

TEST_F(HostBridgeTest, ALongRunKeepsTheNewestCallsOnly) {
    std::uint64_t frame = 0;
    HostBridge::setFrameCounter([&] { return frame; });
    // Frames 0 to 20004 make 20005 calls. The list holds 20000, so frames 0 to 4 drop out and the
    // front is frame 5.
    for (; frame < 20005; ++frame) HostBridge::callStatic(kClass, "tick", "()V");
    auto calls = HostBridge::recordedCalls();
    ASSERT_EQ(calls.size(), 20000u);
    EXPECT_EQ(calls.front().frame, 5u);
    EXPECT_EQ(calls.back().frame, 20004u);
}

TEST_F(HostBridgeTest, EmptyHandlerRemovesTheRegistration) {
    HostBridge::setDesktopHandler(kClass, "share", "(Ljava/lang/String;)V",
                                  [](const std::vector<std::string>&) {});
    EXPECT_TRUE(HostBridge::hasDesktopHandler(kClass, "share", "(Ljava/lang/String;)V"));
    HostBridge::setDesktopHandler(kClass, "share", "(Ljava/lang/String;)V", nullptr);
    EXPECT_FALSE(HostBridge::hasDesktopHandler(kClass, "share", "(Ljava/lang/String;)V"));
    EXPECT_FALSE(HostBridge::callStatic(kClass, "share", "(Ljava/lang/String;)V", {"a"}));
}

}  // namespace
