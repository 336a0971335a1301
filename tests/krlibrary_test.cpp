#include "krerror.h"
#include "krlibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

TEST(KRSharedLibrary, SplitsListsAndStripsBlanks)
{
    EXPECT_EQ(krSplitLibraryList("libGL.so.1,libGL.so"),
              (std::vector<std::string>{"libGL.so.1", "libGL.so"}));
    EXPECT_EQ(krSplitLibraryList(" a , b,, c "), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(krSplitLibraryList("").empty());
}

TEST(KRSharedLibrary, LoadsFirstFileThatOpens)
{
    KRSharedLibrary library = KRSharedLibrary::loadFirst("/nonexistent/libnothing.so, libm.so.6");
    EXPECT_EQ(library.fileName(), "libm.so.6");
    EXPECT_NE(library.find("cos"), nullptr);
    EXPECT_EQ(library.find("no_such_entry_point"), nullptr);
}

TEST(KRSharedLibrary, FailureNamesEveryFileTriedAndMissingEntryPoints)
{
    try {
        KRSharedLibrary::loadFirst("/nonexistent/a.so,/nonexistent/b.so");
        FAIL() << "expected a fatal error";
    } catch (const KRFatalError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("/nonexistent/a.so:"), std::string::npos) << message;
        EXPECT_NE(message.find("/nonexistent/b.so:"), std::string::npos) << message;
        EXPECT_NE(message.find("No such file"), std::string::npos) << message;
    }
    KRSharedLibrary library = KRSharedLibrary::loadFirst("libm.so.6");
    try {
        library.require("no_such_entry_point");
        FAIL() << "expected a fatal error";
    } catch (const KRFatalError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("libm.so.6"), std::string::npos) << message;
        EXPECT_NE(message.find("no_such_entry_point"), std::string::npos) << message;
    }
}

TEST(KRLibraryNames, LinuxNamesUnderTheProgramFolder)
{
    const KRLibraryNames names = krLibraryNamesFor("/games/zw");
    EXPECT_EQ(names.openGL, "libGL.so.1,libGL.so");
    EXPECT_EQ(names.glfw, "/games/zw/libs/linux/libglfw.so.3.3");
    EXPECT_EQ(names.freeImage, "/games/zw/libs/linux/libfreeimage-3.17.0.so");
    EXPECT_EQ(names.assimp, "/games/zw/libs/linux/libassimp.so.3.3.1");
    EXPECT_EQ(names.freeType, "libfreetype.so.6,libfreetype.so");
}

// The warm-up leaves the files that load loaded and says nothing of one that
// does not: binding it later still fails with the usual message.
TEST(KRLibraryWarmUp, LoadsWhatLoadsAndLeavesFailuresToTheBinding)
{
    const char* spare = "libanl.so.1"; // in every glibc, loaded by nothing here
    ASSERT_EQ(dlopen(spare, RTLD_NOW | RTLD_NOLOAD), nullptr);
    KRLibraryNames names;
    names.freeImage = std::string("/nonexistent/libfreeimage.so, ") + spare;
    names.assimp = "/nonexistent/libassimp.so";
    names.freeType = "";
    {
        const KRLibraryWarmUp warmUp(names);
    }
    void* handle = dlopen(spare, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(handle, nullptr);
    if (handle != nullptr) {
        dlclose(handle);
    }
    try {
        KRSharedLibrary::loadFirst(names.assimp);
        FAIL() << "expected a fatal error";
    } catch (const KRFatalError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/libassimp.so:"), std::string::npos) << error.what();
    }
}
