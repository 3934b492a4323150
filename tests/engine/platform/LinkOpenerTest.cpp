/*
 * Checks which links may be handed to the system and what is remembered of them. For each table
 * row the check function, the result of OpenURL, the launcher calls and the recorded list must
 * agree. The launcher and the list are static, so they are reset around the tests.
 */
#include "engine/platform/LinkOpener.h"

#include <gtest/gtest.h>

using talon::LinkOpener;

namespace {

struct LinkCase {
    const char* name;
    const char* url;
    bool safe;
};

class LinkOpenerTest : public ::testing::TestWithParam<LinkCase> {
protected:
    void SetUp() override { LinkOpener::ClearOpened(); }
    void TearDown() override {
        // The launcher captures a local vector of the test by reference, so it must not stay
        // installed after the body ends.
        LinkOpener::SetLauncher(nullptr);
        LinkOpener::ClearOpened();
    }
};

TEST_P(LinkOpenerTest, OnlyHttpsLinksReachTheLauncher) {
    const LinkCase& c = GetParam();
    std::vector<std::string> launched;
    LinkOpener::SetLauncher([&](const std::string& url) {
        launched.push_back(url);
        return true;
    });
    EXPECT_EQ(LinkOpener::IsSafeLink(c.url), c.safe);
    EXPECT_EQ(LinkOpener::OpenURL(c.url), c.safe);
    // A refused link must neither reach the launcher nor be recorded.
    EXPECT_EQ(launched.size(), c.safe ? 1u : 0u);
    EXPECT_EQ(LinkOpener::Opened().size(), c.safe ? 1u : 0u);
}

// Besides https, a market link with a host passes. A missing host, a space, a newline or an
// upper-case scheme is enough for refusal.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkOpenerTest,
    ::testing::Values(LinkCase{"store", "https://kestrel-run.example/rate", true},
                      LinkCase{"query", "https://kestrel-run.example/games?id=com.brindle.Kestrelrun", true},
                      LinkCase{"store_scheme", "market://details?id=com.brindle.truck", true},
                      LinkCase{"store_scheme_no_host", "market:///x", false},
                      LinkCase{"plain_http", "http://kestrel-run.example/rate", false},
                      LinkCase{"file", "file:///etc/passwd", false},
                      LinkCase{"javascript", "javascript:alert(1)", false},
                      LinkCase{"no_host", "https:///path", false},
                      LinkCase{"scheme_only", "https://", false},
                      LinkCase{"space_option", "https://a.example --help", false},
                      LinkCase{"newline", "https://a.example/\nrm", false},
                      LinkCase{"empty", "", false},
                      LinkCase{"upper_case_scheme", "HTTPS://a.example", false}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// With no launcher, OpenURL still returns true for an accepted link, and the list is the one trace
// of it.
TEST(LinkOpenerRecording, WithoutALauncherLinksAreOnlyRecorded) {
    LinkOpener::SetLauncher(nullptr);
    LinkOpener::ClearOpened();
    EXPECT_TRUE(LinkOpener::OpenURL("https://kestrel-run.example/community"));
    ASSERT_EQ(LinkOpener::Opened().size(), 1u);
    EXPECT_EQ(LinkOpener::Opened()[0], "https://kestrel-run.example/community");
    LinkOpener::ClearOpened();
}

}  // namespace
