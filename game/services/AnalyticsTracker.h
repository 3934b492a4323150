// One analytics tracker (the game's, or the cross-promotion's): its tracking code and the
// app fields every hit carries. It turns screens, events and exceptions into hits for the
// shared event log; users outside the sample send nothing.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

class AnalyticsLog;

class AnalyticsTracker {
public:
    std::string trackingCode;
    std::string appName, bundleId, appVersion;
    int dispatchPeriod = 5;
    int sampleFrequency = 100;  // percent of users
    std::string userId;

    // Hits go to `log` (none: nowhere) once initialised.
    void Initialize(AnalyticsLog* log);
    // Sets one field on every later hit ("&uid" style names are kept as given).
    void Set(const std::string& field, const std::string& value);

    void SendScreen(const std::string& title);
    void SendEvent(const std::string& category, const std::string& action, const std::string& label, long long value);
    void SendException(const std::string& description, bool fatal);

    // Whether this user is in the sample: decided once from the user id.
    bool sampled() const;

private:
    void send(nlohmann::json hit);

    AnalyticsLog* log_ = nullptr;
    nlohmann::json extraFields_ = nlohmann::json::object();
};
