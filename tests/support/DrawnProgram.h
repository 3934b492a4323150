// Runs the game program in a window under the offscreen driver (tests that look at what it
// draws), with its output kept for the failure message.
//
// Such a run is the biggest process of the suite: built with the address sanitizer it held
// over 900 MB, 400 of them the sanitizer's quarantine of freed blocks, and the kernel's
// out-of-memory killer picked it first on a busy machine (the run ended by signal 9, the
// test saw only "failed"). These runs keep a quarantine of 32 MB (older frees are still
// caught, only not forever) and are weighed in memory by ctest (tests/CMakeLists.txt).
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/TestPaths.h"

namespace kestrel_test {

// `arguments` after the program's name; the output goes to `log`. Empty on success, else the
// exit status (or the signal that ended it) and everything it printed.
inline std::string RunDrawnProgram(const std::string& arguments, const std::filesystem::path& log) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asanOptions = std::string(asan && *asan ? std::string(asan) + ":" : "") + "quarantine_size_mb=32";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS='" + asanOptions + "' " +
                                std::string(BinaryDir()) + "/kestrel " + arguments + " >'" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (status == 0) return {};
    std::ifstream in(log);
    std::stringstream output;
    output << in.rdbuf();
    std::string what = "exit status " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    if (WIFSIGNALED(status)) what += ", signal " + std::to_string(WTERMSIG(status));
    return what + "\n" + output.str();
}

}  // namespace kestrel_test
