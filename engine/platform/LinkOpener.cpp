/*
 * Checks a link, records it and passes it to the installed launcher. OpenURL is the gate: a
 * refused link is neither recorded nor launched. Launcher and record live in one function-local
 * state shared by all callers.
 */
#include "engine/platform/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/Log.h"

extern char** environ;

namespace talon {
namespace {
struct LinkState {
    LinkOpener::Launcher launcher;
    std::vector<std::string> opened;
};
LinkState& state() {
    static LinkState s;
    return s;
}
}  // namespace

bool LinkOpener::IsSafeLink(const std::string& url) {
    // https, or the store client's own scheme (the promoted games' store pages).
    static const std::string secure = "https://", store = "market://";
    const std::string& scheme = url.compare(0, store.size(), store) == 0 ? store : secure;
    if (url.size() <= scheme.size() || url.compare(0, scheme.size(), scheme) != 0) return false;
    if (url[scheme.size()] == '/' || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool LinkOpener::OpenURL(const std::string& url) {
    if (!IsSafeLink(url)) {
        Log::Warning("link refused (only https links open): \"" + url + "\"");
        return false;
    }
    state().opened.push_back(url);
    // With no launcher installed, recording the link counts as success.
    if (!state().launcher) return true;
    return state().launcher(url);
}

void LinkOpener::SetLauncher(Launcher launcher) { state().launcher = std::move(launcher); }

bool LinkOpener::LaunchWithDesktopOpener(const std::string& url) {
    char program[] = "xdg-open";
    std::string link = url;
    // posix_spawnp takes non-const strings, hence the local copies; the null pointer ends the
    // list.
    char* argv[] = {program, link.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("no desktop opener for links (xdg-open)");
        return false;
    }
    // xdg-open hands the link over and returns at once; do not leave it as a zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    // WEXITSTATUS has meaning only after a normal exit, so WIFEXITED comes first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const std::vector<std::string>& LinkOpener::Opened() { return state().opened; }
void LinkOpener::ClearOpened() { state().opened.clear(); }

}  // namespace talon
