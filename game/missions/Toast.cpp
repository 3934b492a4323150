/*
 * Shows a message by switching its own object on, then counts down in Update and switches the
 * object off again.
 */
#include "game/missions/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/Config.h"

void Toast::Awake() {
    if (!toastText) toastText = GetComponentInChildren<talon::ui::Text>(true);
    // Registered before the object goes dark, so callers can reach the toast while it is hidden.
    Config::myToast = this;
    gameObject()->SetActive(false);
    count = 0.0f;
}

void Toast::showToast(std::string msg) {
    if (toastText) toastText->text = std::move(msg);
    // A message arriving during another one restarts the full display time.
    count = ShowSeconds;
    gameObject()->SetActive(true);
}

void Toast::Update() {
    if (count <= 0.0f) return;
    count -= talon::Time::deltaTime;
    if (count > 0.0f) return;
    count = 0.0f;
    gameObject()->SetActive(false);
}

TALON_REGISTER(Toast, talon::TypeBuilder<Toast>("Toast")
                          .field("count", &Toast::count)
                          .field("toastText", &Toast::toastText)
                          .method("showToast", &Toast::showToast));
