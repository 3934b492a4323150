// A fresh directory under the system's temporary folder, removed with everything in it when
// the object goes: the data directory of a tool's run, so it never reads or writes the
// player's own store.
#pragma once

#include <filesystem>
#include <string>

namespace talon {

class TemporaryDirectory {
public:
    TemporaryDirectory() = default;
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Makes <tmp>/<prefix>XXXXXX; false (and an empty path) when it cannot.
    bool Create(const std::string& prefix);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace talon
