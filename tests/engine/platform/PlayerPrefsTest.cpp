/*
 * Exercises a typed key-value store kept in memory and written to a file in a folder. Tests write
 * through the setters, then usually save and open the same folder again, so that what they read
 * has been through the file. The store is static and shared by the whole process: the fixture
 * opens it on a scratch folder before each test and drops it afterwards. Opening an open store
 * saves it first, so tests about lost writes must close it without saving.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TestSupport.h"

namespace talon {
namespace {

using testing_support::LogCapture;
using testing_support::ScratchDir;

// The folder member outlives TearDown, so the store is already closed when the folder object is
// destroyed.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::Open(dir.path()); }
    void TearDown() override { PlayerPrefs::CloseWithoutSaving(); }
    void reopen() { PlayerPrefs::Open(dir.path()); }

    ScratchDir dir;
};

// How each getter sees a key written with a given kind: its own kind reads back, the others
// read as their default.
struct KindCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*write)();
    int expectedInt;
    float expectedFloat;
    std::string expectedText;
};

// The expected values -7, -1.5 and "none" are the defaults the test passes to the getters, and
// they differ from the stored values, so a default cannot pass for a real read. The text "12"
// checks that digits are not parsed as a number.
const KindCase kKindCases[] = {
    {"int", [] { PlayerPrefs::SetInt("k", 42); }, 42, -1.5f, "none"},
    {"float", [] { PlayerPrefs::SetFloat("k", 2.5f); }, -7, 2.5f, "none"},
    {"text", [] { PlayerPrefs::SetString("k", "12"); }, -7, -1.5f, "12"},
    {"absent", [] {}, -7, -1.5f, "none"},
};

TEST_F(PlayerPrefsTest, EachKindReadsBackOnlyThroughItsOwnGetter) {
    for (const KindCase& c : kKindCases) {
        SCOPED_TRACE(c.name);
        // Rows share the key "k", so an entry left by the row before would hide a wrong result,
        // above all in the "absent" row.
        PlayerPrefs::DeleteAll();
        c.write();
        // The same three reads run first on the entries in memory, then on what the file gave
        // back.
        for (bool afterReopen : {false, true}) {
            SCOPED_TRACE(afterReopen ? "after save and reopen" : "in memory");
            if (afterReopen) {
                ASSERT_TRUE(PlayerPrefs::Save());
                reopen();
            }
            EXPECT_EQ(PlayerPrefs::GetInt("k", -7), c.expectedInt);
            EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.5f), c.expectedFloat);
            EXPECT_EQ(PlayerPrefs::GetString("k", "none"), c.expectedText);
        }
    }
}

TEST_F(PlayerPrefsTest, DefaultsWithoutExplicitDefault) {
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
}

TEST_F(PlayerPrefsTest, WritingAnotherKindReplacesTheEntry) {
    PlayerPrefs::SetInt("car", 3);
    PlayerPrefs::SetFloat("car", 3.5f);
    // A key holds one entry whatever its kind: after the float is written the int getter falls
    // back to -1, and the list still has one element.
    EXPECT_EQ(PlayerPrefs::GetInt("car", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("car"), 3.5f);
    ASSERT_EQ(PlayerPrefs::All().size(), 1u);
}

TEST_F(PlayerPrefsTest, HasKeyDeleteKeyAndDeleteAll) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 0.0f);
    PlayerPrefs::SetString("c", "");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b")) << "a zero value is still present";
    EXPECT_TRUE(PlayerPrefs::HasKey("c")) << "an empty text is still present";
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));

    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist must do nothing.
    PlayerPrefs::DeleteKey("never-there");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));

    // Saving after the deletion and reading again shows that the row is gone from storage, not
    // merely from memory.
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a")) << "a deletion must reach the file";
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    EXPECT_TRUE(PlayerPrefs::All().empty());
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();
    EXPECT_TRUE(PlayerPrefs::All().empty()) << "erasing the store must reach the file";
}

TEST_F(PlayerPrefsTest, ExtremeValuesSurviveTheFile) {
    // The explicit length keeps all five bytes; without it the string would end at the embedded
    // NUL, after "a". The same bytes serve below as a value and as a key.
    const std::string withNul("a\0b\xff\xfe", 5);
    const std::string bigText(1 << 20, 'x');
    PlayerPrefs::SetInt("intMin", std::numeric_limits<int>::min());
    PlayerPrefs::SetInt("intMax", std::numeric_limits<int>::max());
    PlayerPrefs::SetFloat("negZero", -0.0f);
    PlayerPrefs::SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat("color-r", 0.4862745f);
    PlayerPrefs::SetString("numberLike", "0012");
    PlayerPrefs::SetString("bytes", withNul);
    PlayerPrefs::SetString("big", bigText);
    PlayerPrefs::SetString(withNul, "key with odd bytes");
    PlayerPrefs::SetInt("", 5);
    ASSERT_TRUE(PlayerPrefs::Save());
    reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("intMin"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("intMax"), std::numeric_limits<int>::max());
    // -0.0 compares equal to 0.0, so the sign bit is tested. The default of 1.0 has no sign bit,
    // so a missing entry fails too.
    EXPECT_TRUE(std::signbit(PlayerPrefs::GetFloat("negZero", 1.0f)));
    EXPECT_EQ(PlayerPrefs::GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan")));
    EXPECT_EQ(PlayerPrefs::GetFloat("color-r"), 0.4862745f);
    EXPECT_EQ(PlayerPrefs::GetString("numberLike"), "0012") << "text must not turn into a number";
    EXPECT_EQ(PlayerPrefs::GetString("bytes"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString("big"), bigText);
    EXPECT_EQ(PlayerPrefs::GetString(withNul), "key with odd bytes");
    EXPECT_EQ(PlayerPrefs::GetInt(""), 5);
}

TEST_F(PlayerPrefsTest, UnsavedWritesAreLostUnlessClosedOrSaved) {
    PlayerPrefs::SetInt("stars", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("stars", 4);
    PlayerPrefs::SetString("fresh", "x");
    // Drops both the change from 3 to 4 and the new key; the last saved state, stars = 3, must
    // come back.
    PlayerPrefs::CloseWithoutSaving();
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::HasKey("stars")) << "a closed store forgets its entries";

    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));

    PlayerPrefs::SetInt("stars", 5);
    PlayerPrefs::Close();
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 5) << "Close saves";

    PlayerPrefs::SetInt("stars", 6);
    // No Save or Close comes before this, so the 6 survives through the implicit save in Open.
    reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("stars"), 6) << "opening again closes (and saves) the open store";
}

TEST_F(PlayerPrefsTest, NothingIsWrittenBeforeTheFirstChange) {
    // Saving with no changes succeeds, yet neither it nor Close may create the file. The first
    // real write does.
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.sqlite"));
    reopen();
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::FilePath(), dir.path() / "prefs.sqlite");
    EXPECT_TRUE(std::filesystem::exists(PlayerPrefs::FilePath()));
}

// Entries go in as b, c, a and must come out as a, b, c, each with its value in the field for its
// kind.
TEST_F(PlayerPrefsTest, AllListsEveryEntryByKeyWithItsKind) {
    PlayerPrefs::SetString("b", "text");
    PlayerPrefs::SetFloat("c", 0.25f);
    PlayerPrefs::SetInt("a", -3);
    const std::vector<PrefEntry> all = PlayerPrefs::All();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].key, "a");
    EXPECT_EQ(all[0].kind, PrefKind::Int);
    EXPECT_EQ(all[0].intValue, -3);
    EXPECT_EQ(all[1].key, "b");
    EXPECT_EQ(all[1].kind, PrefKind::Text);
    EXPECT_EQ(all[1].textValue, "text");
    EXPECT_EQ(all[2].key, "c");
    EXPECT_EQ(all[2].kind, PrefKind::Float);
    EXPECT_EQ(all[2].floatValue, 0.25f);
    EXPECT_STREQ(PrefKindName(all[2].kind), "float");
}

TEST_F(PlayerPrefsTest, TextTooLargeToReadBackIsRefused) {
    LogCapture log;
    PlayerPrefs::SetString("cache", "old");
    // One byte more than 16 MiB, or 16,777,217 characters. The write is dropped whole: the old
    // value stays and one line is logged.
    PlayerPrefs::SetString("cache", std::string((16 << 20) + 1, 'x'));
    EXPECT_EQ(PlayerPrefs::GetString("cache"), "old");
    EXPECT_EQ(log.lines().size(), 1u);
}

// Runs without the fixture, since the store must not be open. The first close clears what earlier
// code may have left in the static store, and the last keeps "a" from reaching later tests.
TEST(PlayerPrefsClosedTest, WorksInMemoryButSaveReportsFailure) {
    PlayerPrefs::CloseWithoutSaving();
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::Save()) << "nothing was stored";
    PlayerPrefs::CloseWithoutSaving();
}

}  // namespace
}  // namespace talon
