// The Java facility against a real VM embedded in the test program: only the
// JDK's own classes are needed.
#include "engine/jni/JniHelper.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/jni/HostBridge.h"

namespace {

using engine::HostBridge;
using engine::JniHelper;

#if defined(__has_feature)  // clang's spelling
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The test of __has_feature sits in its own nested #if because a preprocessor that lacks it could
// not parse the call, even after a failed defined() in the same condition.
#define SPOTDIFF_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(SPOTDIFF_SANITIZED)
constexpr bool kSanitized = true;  // the VM's own signal handling and threads confuse them
#else
constexpr bool kSanitized = false;
#endif

// Creates the VM on the first call and hands out the same one afterwards, since JNI supports only
// one VM in a process. It is not destroyed between tests. A failed creation is remembered as null,
// so every later SetUp stops at its assertion instead of trying again.
JavaVM* sharedVm() {
    static JavaVM* vm = [] {
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // The casts are needed because optionString is a plain char*. -Xrs makes the VM use fewer
        // operating system signals, leaving them to the test program.
        JavaVMOption options[] = {{const_cast<char*>("-Xss1m"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = 2;
        args.options = options;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

// Looks the property up with raw JNI calls, so what callStatic did is confirmed by a separate
// route. The local references are deleted by hand because this native thread does not return to
// Java, which is when they would otherwise be released.
std::string systemProperty(JNIEnv* env, const char* name) {
    jclass system = env->FindClass("java/lang/System");
    jmethodID get =
        env->GetStaticMethodID(system, "getProperty", "(Ljava/lang/String;)Ljava/lang/String;");
    jstring key = env->NewStringUTF(name);
    auto value = static_cast<jstring>(env->CallStaticObjectMethod(system, get, key));
    std::string text = JniHelper::toString(env, value);
    env->DeleteLocalRef(value);
    env->DeleteLocalRef(key);
    env->DeleteLocalRef(system);
    return text;
}

// Counts the live threads in the calling thread's group and its subgroups. The number matters only
// when compared with an earlier one.
int activeJavaThreads(JNIEnv* env) {
    jclass thread = env->FindClass("java/lang/Thread");
    jmethodID count = env->GetStaticMethodID(thread, "activeCount", "()I");
    int n = env->CallStaticIntMethod(thread, count);
    env->DeleteLocalRef(thread);
    return n;
}

class JniHelperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (kSanitized) GTEST_SKIP() << "no embedded VM under sanitizers";
        vm_ = sharedVm();
        ASSERT_NE(vm_, nullptr);
        JniHelper::onLoad(vm_, "java/lang/Integer");
        env_ = JniHelper::env();
        ASSERT_NE(env_, nullptr);
    }
    // GTEST_SKIP in SetUp skips the test body but not TearDown, so the same condition is needed
    // here to avoid unloading what was not loaded.
    void TearDown() override {
        if (!kSanitized) JniHelper::onUnload();
    }
    JavaVM* vm_ = nullptr;
    JNIEnv* env_ = nullptr;
};

TEST_F(JniHelperTest, CallsStaticMethodsWithConvertedArguments) {
    EXPECT_TRUE(HostBridge::hasJavaVM());
    EXPECT_TRUE(JniHelper::callStatic("java/lang/System", "setProperty",
                                      "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                      {"spotdiff.test", "value 1"}));
    EXPECT_EQ(systemProperty(env_, "spotdiff.test"), "value 1");
    // Arguments arrive as text and the signature decides their Java types: "255" and "16" become
    // two ints here. The method's own result is dropped; true says only that it was found and
    // called.
    EXPECT_TRUE(JniHelper::callStatic("java/lang/Integer", "toString", "(II)Ljava/lang/String;",
                                      {"255", "16"}));
    EXPECT_TRUE(
        JniHelper::callStatic("java/lang/Boolean", "valueOf", "(Z)Ljava/lang/Boolean;", {"true"}));
    EXPECT_TRUE(JniHelper::callStatic("java/lang/Math", "abs", "(D)D", {"-2.5"}));
    EXPECT_TRUE(JniHelper::callStatic("java/lang/System", "gc", "()V", {}));
}

TEST_F(JniHelperTest, MissingClassOrMethodIsSkippedSilently) {
    EXPECT_FALSE(JniHelper::callStatic("com/spotdiff/NoSuchClass", "run", "()V", {}));
    // A failed class or method lookup leaves a Java exception pending, and most JNI functions must
    // not be called until it is cleared.
    EXPECT_FALSE(env_->ExceptionCheck());
    EXPECT_FALSE(JniHelper::callStatic("java/lang/System", "noSuchMethod", "()V", {}));
    EXPECT_FALSE(env_->ExceptionCheck());
    // The method exists, but not with this signature, so the lookup fails just as for an unknown
    // name.
    EXPECT_FALSE(JniHelper::callStatic("java/lang/System", "gc", "(I)V", {"1"}));
    // Argument count and signature must agree; malformed signatures are refused.
    EXPECT_FALSE(JniHelper::callStatic("java/lang/System", "gc", "()V", {"extra"}));
    EXPECT_FALSE(JniHelper::callStatic("java/lang/System", "gc", "(V", {}));
    EXPECT_FALSE(JniHelper::callStatic("java/lang/System", "gc", "", {}));
    EXPECT_EQ(JniHelper::findClass(env_, "com/spotdiff/NoSuchClass"), nullptr);
    EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JniHelperTest, ExceptionFromTheHostMethodDoesNotStayPending) {
    // parseInt throws NumberFormatException here, yet the result is true because the method was
    // reached.
    EXPECT_TRUE(JniHelper::callStatic("java/lang/Integer", "parseInt", "(Ljava/lang/String;)I",
                                      {"not a number"}));
    EXPECT_FALSE(env_->ExceptionCheck());
}

TEST_F(JniHelperTest, OtherThreadsAreAttachedAndDetachedAgain) {
    const int before = activeJavaThreads(env_);
    bool called = false;
    std::thread worker([&] {
        called = JniHelper::callStatic("java/lang/System", "setProperty",
                                       "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                                       {"spotdiff.thread", "from a native thread"});
    });
    worker.join();
    EXPECT_TRUE(called);
    EXPECT_EQ(systemProperty(env_, "spotdiff.thread"), "from a native thread");
    // A worker still attached after its call would leave the count one higher than before.
    EXPECT_EQ(activeJavaThreads(env_), before);
}

TEST_F(JniHelperTest, HostBridgePrefersTheVmOverDesktopHandlers) {
    bool desktop = false;
    HostBridge::setDesktopHandler("java/lang/System", "gc", "()V",
                                  [&](const std::vector<std::string>&) { desktop = true; });
    HostBridge::clearRecordedCalls();
    EXPECT_TRUE(HostBridge::callStatic("java/lang/System", "gc", "()V"));
    EXPECT_FALSE(desktop);
    EXPECT_EQ(HostBridge::recordedCalls().size(), 1u);
    // The handler captures a local by reference and this fixture's TearDown does not remove it, so
    // it has to go before the test returns.
    HostBridge::setDesktopHandler("java/lang/System", "gc", "()V", nullptr);
}

}  // namespace
