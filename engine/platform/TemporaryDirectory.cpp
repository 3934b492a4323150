/*
 * Creates a uniquely named directory and deletes the whole tree on destruction; an object whose
 * Create never succeeded deletes nothing.
 */
#include "engine/platform/TemporaryDirectory.h"

#include <cstdlib>
#include <system_error>

namespace talon {

TemporaryDirectory::~TemporaryDirectory() {
    if (path_.empty()) return;
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

bool TemporaryDirectory::Create(const std::string& prefix) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    // mkdtemp overwrites the six X's in place, so pattern holds the real name afterwards.
    std::string pattern = (base / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) return false;
    path_ = pattern;
    return true;
}

}  // namespace talon
