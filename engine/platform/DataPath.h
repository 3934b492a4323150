// Where the game keeps what must outlive a run (the settings store, caches): the XDG data
// directory of the user, or the folder given on the command line.
#pragma once

#include <filesystem>

namespace talon {

// The persistent data directory, created (with its parents) if missing. A failure to create it
// is logged; the path is still returned so the caller's own file operations report the cause.
std::filesystem::path PersistentDataPath();

// Where development aids write their files (pictures for the artists, reports):
// <data dir>/dev/<fileName>, the folder made if needed. Only a plain file name is taken
// (letters, digits, '-', '_' and '.', not starting with '.', at most 100 characters), since
// the name comes from content; anything else gives an empty path, logged.
std::filesystem::path DeveloperOutputPath(const std::string& fileName);

// Replaces the default directory (the --data-dir option); an empty path restores the default.
void SetPersistentDataPath(std::filesystem::path directory);

// The default without touching the process environment: $XDG_DATA_HOME/kestrelrun when
// xdgDataHome is an absolute path, else <home>/.local/share/kestrelrun. Either may be null.
std::filesystem::path DefaultDataPath(const char* xdgDataHome, const char* home);

}  // namespace talon
