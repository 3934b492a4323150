// The log takes lines from several threads at once (start-up work runs side by side): every
// line arrives whole, and repeats are still counted once each.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

TEST(LogThreads, LinesFromManyThreadsArriveWholeAndRepeatsAreCollapsed) {
    constexpr int kThreads = 6, kLines = 200;
    std::vector<std::string> lines;
    // The vector has no lock of its own, so this relies on the log calling the sink from one
    // thread at a time.
    talon::Log::SetSink([&](const std::string& line) { lines.push_back(line); });
    talon::Log::BeginCollapsingRepeats();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                // The line is built completely before the call, so a torn line could only come
                // from the log itself.
                std::string line = "thread ";
                line += std::to_string(t);
                line += " line ";
                line += std::to_string(i);
                talon::Log::Message(line);
                talon::Log::Warning("the same warning from everyone");
            }
        });
    // All threads must be finished before collapsing ends, or the closing summary would miss
    // repeats.
    for (std::thread& thread : threads) thread.join();
    talon::Log::EndCollapsingRepeats();
    // The sink refers to the local vector and must not stay installed after the test returns.
    talon::Log::SetSink(nullptr);

    std::set<std::string> messages;
    int warnings = 0;
    for (const std::string& line : lines) {
        // The summary is set apart so that it is not counted as another warning.
        const bool summary = line.find("times in all") != std::string::npos;
        if (!summary && line.find("warning: the same warning from everyone") != std::string::npos) ++warnings;
        const size_t at = line.find("thread ");
        // Cutting at "thread " drops whatever the log puts in front. A torn line would change the
        // number of distinct strings.
        if (at != std::string::npos && line.find("warning") == std::string::npos) messages.insert(line.substr(at));
    }
    EXPECT_EQ(messages.size(), size_t{kThreads * kLines}) << "every line once, none torn";
    EXPECT_EQ(warnings, 1) << "the first time only";
    EXPECT_NE(lines.back().find("(1200 times in all)"), std::string::npos) << lines.back();
    static_assert(kThreads * kLines == 1200);
}
