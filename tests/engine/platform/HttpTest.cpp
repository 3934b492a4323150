// Downloads against a loopback HTTPS server with its own certificate: answers, refusals,
// stalls, bodies cut short, error statuses and size limits all end as the game expects.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/Http.h"
#include "tests/engine/platform/TestSupport.h"
#include "tests/support/HttpsTestServer.h"

using talon::Http;
using talon::HttpLimits;
using talon::HttpRequest;

namespace {

// Gives each test its own server and has the client accept that server's certificate. Requests
// advance under Finish, which polls them until they are done.
class HttpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion here keeps the test body from running against a server that never
        // started.
        ASSERT_TRUE(server.ok());
        Http::SetCaFile(server.caFile());
    }
    // The CA setting is static and would otherwise carry over into later tests.
    void TearDown() override { Http::SetCaFile(""); }

    // Polls as the frame loop would, with a wall-clock bound.
    static bool Finish(HttpRequest& request, double seconds = 20.0) {
        // A steady clock is unaffected by changes to the system time. A request that never ends
        // makes this return false instead of hanging the run.
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!request.isDone()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Must stay above server, whose initializer uses scratch.path(); members are built in
    // declaration order and destroyed in reverse.
    talon::testing_support::ScratchDir scratch;
    kestrel::testing::HttpsTestServer server{scratch.path() / "tls"};
};

}  // namespace

TEST_F(HttpTest, AnswersAndFailuresEndAsExpected) {
    server.Serve("/ok", "hello");
    server.Status("/broken", 500, "There was an error");
    server.CutShort("/cut", std::string(5000, 'x'));
    server.Serve("/big", std::string(4096, 'b'));
    // An empty error means the wording is left open; a failed request must still give some
    // message.
    struct Case {
        std::string url;
        HttpLimits limits;
        bool ok;
        std::string body, error;
    };
    HttpLimits small;
    // The /big body has 4096 bytes, so it passes this limit and must be refused.
    small.maxBytes = 1000;
    const Case cases[] = {
        {server.Url("/ok"), {}, true, "hello", ""},
        {server.Url("/broken"), {}, false, "", "HTTP 500"},
        {server.Url("/missing"), {}, false, "", "HTTP 404"},
        {server.Url("/cut"), {}, false, "", ""},
        {server.Url("/big"), small, false, "", "response larger than 1000 bytes"},
        {"http://127.0.0.1:1/plain", {}, false, "", "refused: only https addresses are fetched"},
        {"file:///etc/passwd", {}, false, "", "refused: only https addresses are fetched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = Http::Get(c.url, c.limits);
        ASSERT_TRUE(Finish(*request));
        EXPECT_EQ(request->succeeded(), c.ok);
        // Failed requests must give no text, even where the server sent an error page or part of a
        // body.
        EXPECT_EQ(request->text(), c.body);
        if (!c.ok) {
            EXPECT_FALSE(request->error().empty());
        }
        if (!c.error.empty()) {
            EXPECT_EQ(request->error(), c.error);
        }
    }
    EXPECT_EQ(Http::PendingCount(), 0u);
}

TEST_F(HttpTest, CertificatesAreChecked) {
    server.Serve("/ok", "hello");
    // The test never creates this file, so the certificate that SetUp made acceptable must now be
    // refused, although /ok itself would answer.
    Http::SetCaFile(scratch.path() / "nothing-trusted.pem");
    auto request = Http::Get(server.Url("/ok"));
    ASSERT_TRUE(Finish(*request));
    EXPECT_FALSE(request->succeeded());
    EXPECT_EQ(request->text(), "");
}

TEST_F(HttpTest, AStalledServerEndsWithinTheLimit) {
    server.Stall("/slow");
    HttpLimits limits;
    limits.stallSeconds = 1;
    limits.timeoutSeconds = 2;
    auto request = Http::Get(server.Url("/slow"), limits);
    // The wait of 10 seconds is well above the 2 second limit, so a false result means the limits
    // did not work.
    ASSERT_TRUE(Finish(*request, 10.0));
    EXPECT_FALSE(request->succeeded());
}

TEST_F(HttpTest, ARequestDroppedWhilePendingLeavesNothingBehind) {
    server.Stall("/slow");
    {
        auto request = Http::Get(server.Url("/slow"));
        // One poll must leave the stalled request pending. The end of this scope then destroys the
        // handle, and that alone has to bring the count back to 0.
        request->isDone();
        EXPECT_EQ(Http::PendingCount(), 1u);
    }
    EXPECT_EQ(Http::PendingCount(), 0u);
}
