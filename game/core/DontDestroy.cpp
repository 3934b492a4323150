/*
 * Marks the owning object, on waking, to survive every later scene load.
 */
#include "game/core/DontDestroy.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void DontDestroy::Awake() { talon::DontDestroyOnLoad(gameObject()); }

TALON_REGISTER(DontDestroy, talon::TypeBuilder<DontDestroy>("DontDestroy"));
