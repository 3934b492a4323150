#include "engine/core/Log.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace talon {
namespace {
// Any thread may log (start-up work runs side by side): one line at a time, and the
// repeat counts and the sink are only touched under this lock.
std::recursive_mutex& lock() {
    static std::recursive_mutex m;
    return m;
}

std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> current;
    return current;
}

struct Repeats {
    int depth = 0;
    std::map<std::string, long long> counts;
    std::vector<std::string> order;  // first seen first
};

Repeats& repeats() {
    static Repeats state;
    return state;
}

// True when the message was seen before in this collapsing stretch (and is now counted).
bool counted(const std::string& message) {
    Repeats& r = repeats();
    if (r.depth == 0) return false;
    auto [it, isNew] = r.counts.emplace(message, 0);
    ++it->second;
    if (isNew) r.order.push_back(message);
    return !isNew;
}

void emit(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
// The game time at the head of a line, to a float's digits: the clock is a double, but
// seventeen digits of it would only bury the message.
std::string stamp() { return FormatShortest(static_cast<float>(Time::time)); }
}  // namespace

void Log::Message(const std::string& message) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    emit(stamp() + " : " + message);
}
void Log::Warning(const std::string& message) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    if (counted("warning: " + message)) return;
    emit(stamp() + " : warning: " + message);
}

void Log::BeginCollapsingRepeats() {
    std::lock_guard<std::recursive_mutex> hold(lock());
    ++repeats().depth;
}

void Log::EndCollapsingRepeats() {
    std::lock_guard<std::recursive_mutex> hold(lock());
    Repeats& r = repeats();
    if (r.depth == 0 || --r.depth > 0) return;
    for (const std::string& message : r.order) {
        const long long times = r.counts[message];
        if (times > 1)
            emit(stamp() + " : " + message + " (" + std::to_string(times) + " times in all)");
    }
    r.counts.clear();
    r.order.clear();
}
void Log::Error(const std::string& message) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    if (counted("error: " + message)) return;
    emit(stamp() + " : error: " + message);
}
void Log::SetSink(std::function<void(const std::string&)> sink_) {
    std::lock_guard<std::recursive_mutex> hold(lock());
    sink() = std::move(sink_);
}

}  // namespace talon
