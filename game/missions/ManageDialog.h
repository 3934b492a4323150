// The dialog layer of the driving scene ("Canvas"): shows one of its four panels (pause,
// win, lost, loading) at a time and hides the layer when a panel closes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class ManageDialog : public talon::Component {
public:
    talon::Ref<talon::GameObject> Canvas;
    talon::Ref<talon::GameObject> PauseUI;
    talon::Ref<talon::GameObject> WinUI;
    talon::Ref<talon::GameObject> LostUI;
    talon::Ref<talon::GameObject> LoadingMission;

    void showPause(bool yes);
    void showWin(bool yes);
    void showLost(bool yes);
    void showLoadingMission(bool yes);

    // The layer of the current scene: the ManageDialog on "Canvas", or nullptr.
    static ManageDialog* OfScene();

private:
    // Showing switches the layer and `panel` on, the others off. Hiding switches the layer
    // and every panel off except `keepOn`, which stays on behind the hidden layer.
    void show(talon::GameObject* panel);
    void hide(talon::GameObject* keepOn);
};
