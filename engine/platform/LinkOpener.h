// Opening a link in the desktop's browser or store client. Only https links and the store's
// own scheme (market://) leave the program: anything else is refused with a log line. The launcher is the desktop's opener
// (run by argument list, no shell) once the app installs it; until then (tests, headless
// runs) links are only recorded.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace talon {

class LinkOpener {
public:
    // True when the link was handed to the launcher.
    static bool OpenURL(const std::string& url);
    // An https (or market://) link with a host and nothing a launcher could take for an option or a control.
    static bool IsSafeLink(const std::string& url);

    using Launcher = std::function<bool(const std::string& url)>;
    static void SetLauncher(Launcher launcher);
    // Runs the desktop's opener ("xdg-open") with the link as its only argument.
    static bool LaunchWithDesktopOpener(const std::string& url);

    // Every link handed over in this run, oldest first.
    static const std::vector<std::string>& Opened();
    static void ClearOpened();
};

}  // namespace talon
