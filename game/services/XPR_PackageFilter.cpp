/*
 * Turns the two package-list answers into one list of lower-cased names. Each answer is trimmed
 * and split on its own, so its count can be taken before the second list is appended to the first.
 * Nothing is kept between calls, and a name found in both answers stays in the list twice.
 */
#include "game/services/XPR_PackageFilter.h"

#include <cctype>
#include <string_view>

namespace xpr {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The names of one answer: trimmed, the closing comma dropped, split at commas.
std::vector<std::string> Parts(std::string_view answer) {
    answer = Trim(answer);
    if (!answer.empty() && answer.back() == ',') answer.remove_suffix(1);
    std::vector<std::string> parts;
    while (!answer.empty()) {
        size_t comma = answer.find(',');
        std::string_view part = Trim(answer.substr(0, comma));
        // Skips the gap in "a,,b", which gives two names, not three.
        if (!part.empty()) {
            std::string lower(part);
            // The cast to unsigned char keeps tolower defined for bytes above 127.
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            parts.push_back(std::move(lower));
        }
        if (comma == std::string_view::npos) break;
        answer.remove_prefix(comma + 1);
    }
    return parts;
}

}  // namespace

InstalledPackages FilterInstalledPackages(const std::optional<std::string>& firstAnswer,
                                          const std::optional<std::string>& secondAnswer) {
    // An answer too short to hold one name is dropped; none counts as empty.
    std::string first = firstAnswer.value_or("");
    if (first.size() < 3) first.clear();
    std::string second = secondAnswer.value_or("");

    InstalledPackages result;
    std::vector<std::string> firstParts = Parts(first), secondParts = Parts(second);
    result.firstCount = static_cast<int>(firstParts.size());
    result.secondCount = static_cast<int>(secondParts.size());
    // Looks at the text, not the counts: a second answer of blanks alone makes this false although
    // it yields no name.
    result.joinedEmpty = (first + second).empty();
    result.installedApps = std::move(firstParts);
    result.installedApps.insert(result.installedApps.end(), secondParts.begin(), secondParts.end());
    return result;
}

}  // namespace xpr
