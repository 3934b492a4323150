// Which of the maker's games the device has: the two package-list answers of the bridge
// (each "name,name," or empty, or none when the bridge could not ask) turned into the
// lower-cased list the rotation skips, and the counts reported once per install.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace xpr {

struct InstalledPackages {
    bool joinedEmpty = true;  // neither answer held anything
    std::vector<std::string> installedApps;
    int firstCount = 0;
    int secondCount = 0;
};

// The package prefixes asked for, in order.
inline constexpr const char* kPackageFilters[2] = {"com.brindle.", "com.diviridivove."};

InstalledPackages FilterInstalledPackages(const std::optional<std::string>& firstAnswer,
                                          const std::optional<std::string>& secondAnswer);

}  // namespace xpr
