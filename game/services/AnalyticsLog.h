// The local event log of the analytics trackers: one JSON hit a line in a file of the data
// directory, kept to the newest kMaxHits, written whole under a temporary name and renamed.
// The sender takes batches from the front and drops them once the collector has them.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class AnalyticsLog {
public:
    static constexpr size_t kMaxHits = 500;

    // Reads what an earlier run left (lines that are not JSON objects are dropped).
    explicit AnalyticsLog(std::filesystem::path file);

    void Append(nlohmann::json hit);
    size_t size() const { return hits_.size(); }
    // The oldest `count` hits (fewer when there are fewer).
    std::vector<nlohmann::json> Front(size_t count) const;
    void DropFront(size_t count);
    const std::filesystem::path& file() const { return file_; }

private:
    void save() const;

    std::filesystem::path file_;
    std::deque<nlohmann::json> hits_;
};
