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

    // Between these (they nest), a warning or error already logged is counted instead of logged
    // again; the last End logs each repeated one once more with its count. A loader that meets the
    // same fault in a thousand copies of a prefab says it once.
    static void BeginCollapsingRepeats();
    static void EndCollapsingRepeats();
};

}  // namespace talon
