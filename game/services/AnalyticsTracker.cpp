/*
 * Builds each hit as a JSON object of its own fields, then send adds the common ones and appends
 * it to the log. Until Initialize has supplied a log, hits are dropped.
 */
#include "game/services/AnalyticsTracker.h"

#include <ctime>
#include <functional>

#include "game/services/AnalyticsLog.h"

// The log is borrowed, so it must outlive the tracker's last send.
void AnalyticsTracker::Initialize(AnalyticsLog* log) { log_ = log; }

void AnalyticsTracker::Set(const std::string& field, const std::string& value) {
    if (field == "&uid" || field == "uid")
        userId = value;
    else
        extraFields_[field] = value;
}

bool AnalyticsTracker::sampled() const {
    if (sampleFrequency >= 100) return true;
    if (sampleFrequency <= 0) return false;
    // The hash puts an id in a bucket from 0 to 99; at a frequency of 25, buckets 0 to 24 are in.
    return static_cast<int>(std::hash<std::string>{}(userId) % 100) < sampleFrequency;
}

void AnalyticsTracker::send(nlohmann::json hit) {
    if (!log_ || trackingCode.empty() || !sampled()) return;
    hit["tid"] = trackingCode;
    hit["cid"] = userId;
    hit["an"] = appName;
    hit["aid"] = bundleId;
    hit["av"] = appVersion;
    hit["time"] = static_cast<long long>(std::time(nullptr));
    // Merged last, so a field given to Set replaces one of the same name above.
    for (auto& [field, value] : extraFields_.items()) hit[field] = value;
    log_->Append(std::move(hit));
}

void AnalyticsTracker::SendScreen(const std::string& title) { send({{"t", "screenview"}, {"cd", title}}); }

void AnalyticsTracker::SendEvent(const std::string& category, const std::string& action, const std::string& label, long long value) {
    send({{"t", "event"}, {"ec", category}, {"ea", action}, {"el", label}, {"ev", value}});
}

void AnalyticsTracker::SendException(const std::string& description, bool fatal) {
    send({{"t", "exception"}, {"exd", description}, {"exf", fatal}});
}
