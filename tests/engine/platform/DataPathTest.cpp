/*
 * Checks how the folder for saved data is chosen and created. A table drives the pure function
 * that takes both variables as arguments, while a second test changes the real environment and
 * expects the folder to exist once asked for. An explicitly set path wins until it is cleared,
 * after which the environment counts again.
 */
#include "engine/platform/DataPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TestSupport.h"

namespace talon {
namespace {

using testing_support::ScratchDir;

// A null pointer stands for an unset variable, which is a different case from an empty one.
struct PathCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

const PathCase kPathCases[] = {
    {"/data/xdg", "/home/ann", "/data/xdg/kestrelrun"},
    {nullptr, "/home/ann", "/home/ann/.local/share/kestrelrun"},
    {"", "/home/ann", "/home/ann/.local/share/kestrelrun"},
    {"relative/xdg", "/home/ann", "/home/ann/.local/share/kestrelrun"},  // relative XDG paths are void
    {"/data/xdg", nullptr, "/data/xdg/kestrelrun"},
    {nullptr, nullptr, "kestrelrun"},
};

TEST(DataPathTest, DefaultFollowsXdgThenHome) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        EXPECT_EQ(DefaultDataPath(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    }
}

// Restores an environment variable however the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        // An empty optional means the variable did not exist, so it is removed rather than left
        // behind as empty text.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Not copied, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataPathTest, DirectoryIsCreatedOnDemandAndOverridable) {
    ScratchDir scratch;
    // Declared after scratch, so the variable is restored before the folder object goes.
    ScopedEnv xdg("XDG_DATA_HOME", (scratch.path() / "xdg").string());
    const std::filesystem::path fromEnvironment = scratch.path() / "xdg" / "kestrelrun";
    EXPECT_EQ(PersistentDataPath(), fromEnvironment);
    EXPECT_TRUE(std::filesystem::is_directory(fromEnvironment));

    const std::filesystem::path chosen = scratch.path() / "a" / "b" / "c";
    SetPersistentDataPath(chosen);
    EXPECT_EQ(PersistentDataPath(), chosen) << "the command-line folder wins over the environment";
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    SetPersistentDataPath({});
    EXPECT_EQ(PersistentDataPath(), fromEnvironment);
}

}  // namespace
}  // namespace talon
