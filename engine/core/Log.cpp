#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Format.h"
#include "engine/core/Time.h"

namespace talon {
namespace {
std::function<void(const std::string&)>& sink() {
    static std::function<void(const std::string&)> current;
    return current;
}

void emit(const std::string& line) {
    if (sink()) {
        sink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}
}  // namespace

void Log::Message(const std::string& message) { emit(FormatShortest(Time::time) + " : " + message); }
void Log::Warning(const std::string& message) { emit(FormatShortest(Time::time) + " : warning: " + message); }
void Log::Error(const std::string& message) { emit(FormatShortest(Time::time) + " : error: " + message); }
void Log::SetSink(std::function<void(const std::string&)> sink_) { sink() = std::move(sink_); }

}  // namespace talon
