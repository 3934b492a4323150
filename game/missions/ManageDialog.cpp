/*
 * Shows at most one of four dialog panels on a common canvas. The public calls all go through
 * show, which switches the canvas on and selects a panel, or hide, which switches the canvas off
 * and may leave one panel as it was. Unset references are skipped.
 */
#include "game/missions/ManageDialog.h"

#include "engine/core/Registry.h"

namespace {
void SetActive(const talon::Ref<talon::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}
}  // namespace

// Returns null when the scene has no object named "Canvas" or that object lacks this component, so
// callers have to check.
ManageDialog* ManageDialog::OfScene() {
    talon::GameObject* layer = talon::GameObject::Find("Canvas");
    return layer ? layer->GetComponent<ManageDialog>() : nullptr;
}

void ManageDialog::show(talon::GameObject* panel) {
    SetActive(Canvas, true);
    // One pass turns the wanted panel on and the other three off, including a win or lost panel
    // left on by an earlier hide. If panel is null, the set panels all go off.
    for (const auto* each : {&PauseUI, &WinUI, &LostUI, &LoadingMission}) SetActive(*each, each->get() == panel);
}

// keepOn is not switched on here, only left alone; null turns off every panel that is set.
void ManageDialog::hide(talon::GameObject* keepOn) {
    SetActive(Canvas, false);
    for (const auto* each : {&PauseUI, &WinUI, &LostUI, &LoadingMission})
        if (each->get() != keepOn) SetActive(*each, false);
}

void ManageDialog::showPause(bool yes) { yes ? show(PauseUI.get()) : hide(nullptr); }
// The win and lost panels stay on behind the hidden layer: the next panel shown turns them off.
void ManageDialog::showWin(bool yes) { yes ? show(WinUI.get()) : hide(WinUI.get()); }
void ManageDialog::showLost(bool yes) { yes ? show(LostUI.get()) : hide(LostUI.get()); }
// The briefing, like pause, goes off together with the canvas, so nothing of it remains active
// behind the hidden layer.
void ManageDialog::showLoadingMission(bool yes) { yes ? show(LoadingMission.get()) : hide(nullptr); }

TALON_REGISTER(ManageDialog, talon::TypeBuilder<ManageDialog>("ManageDialog")
                                 .field("Canvas", &ManageDialog::Canvas)
                                 .field("PauseUI", &ManageDialog::PauseUI)
                                 .field("WinUI", &ManageDialog::WinUI)
                                 .field("LostUI", &ManageDialog::LostUI)
                                 .field("LoadingMission", &ManageDialog::LoadingMission)
                                 .method("showPause", &ManageDialog::showPause)
                                 .method("showWin", &ManageDialog::showWin)
                                 .method("showLost", &ManageDialog::showLost)
                                 .method("showLoadingMission", &ManageDialog::showLoadingMission));
