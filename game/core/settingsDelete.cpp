/*
 * Clears the whole settings store in Awake and saves at once, making the erasure permanent.
 */
#include "game/core/settingsDelete.h"

#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"

void settingsDelete::Awake() {
    talon::PlayerPrefs::DeleteAll();
    talon::PlayerPrefs::Save();
}

TALON_REGISTER(settingsDelete, talon::TypeBuilder<settingsDelete>("settingsDelete"));
