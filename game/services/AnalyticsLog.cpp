/*
 * Mirrors a deque of hits in a file: the constructor loads it, then Append and DropFront change
 * the deque and rewrite the file through save.
 */
#include "game/services/AnalyticsLog.h"

#include <fstream>

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        // With exceptions off, a broken line yields a discarded value, which is not an object and
        // is skipped.
        nlohmann::json hit = nlohmann::json::parse(line, nullptr, false);
        if (hit.is_object()) hits_.push_back(std::move(hit));
    }
    while (hits_.size() > kMaxHits) hits_.pop_front();
}

void AnalyticsLog::Append(nlohmann::json hit) {
    hits_.push_back(std::move(hit));
    while (hits_.size() > kMaxHits) hits_.pop_front();
    save();
}

std::vector<nlohmann::json> AnalyticsLog::Front(size_t count) const {
    std::vector<nlohmann::json> batch;
    for (size_t i = 0; i < count && i < hits_.size(); ++i) batch.push_back(hits_[i]);
    return batch;
}

void AnalyticsLog::DropFront(size_t count) {
    for (size_t i = 0; i < count && !hits_.empty(); ++i) hits_.pop_front();
    save();
}

void AnalyticsLog::save() const {
    // An empty path means the log lives in memory only.
    if (file_.empty()) return;
    std::filesystem::path temp = file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        for (const nlohmann::json& hit : hits_) out << hit.dump() << '\n';
        if (!out) return;  // a full disk loses the log, never the game
    }
    // The block above has closed the stream before the rename; if the rename fails, the earlier
    // file stays.
    std::error_code ignored;
    std::filesystem::rename(temp, file_, ignored);
}
