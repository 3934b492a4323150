// Loads the persisted part of Config from the stored-settings store, once per run at
// start-up. Later scenes see changes only through Config, never by reloading.
#pragma once

// Reads every start-up key (stars, vehicle and paint, odometer, best speed, controls,
// quality, sound and frame-rate switches) into Config, missing keys giving the table's
// defaults. Returns true when the audio listener should be paused (all sound off), which
// start-up applies since the audio system is not Config's business.
[[nodiscard]] bool LoadStoredSettings();
