// The engine log: one line per message on standard error, prefixed with the game time so
// that a headless run's log reads against its simulated clock.
#pragma once

#include <functional>
#include <string>

namespace talon {

class Log {
public:
    // Writes "<game time> : <message>".
    static void Message(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    // Tests capture the log; nullptr restores standard error.
    static void SetSink(std::function<void(const std::string& line)> sink);
};

}  // namespace talon
