#include "game/services/XPR_Manager.h"

#include "engine/core/Registry.h"

void XPR_Manager::Awake() {
    if (!Instance) Instance = this;
}

bool XPR_Manager::IsAdReady(int) const { return false; }
std::string XPR_Manager::GetAdURL(int) const { return ""; }
std::string XPR_Manager::GetAdPackageName(int) const { return ""; }
void XPR_Manager::RefreshBanners() {}
void XPR_Manager::OnImpression(int) {}
void XPR_Manager::OnClick(int) {}

TALON_REGISTER(XPR_Manager, talon::TypeBuilder<XPR_Manager>("XPR_Manager")
                                .field("DetailedLogging", &XPR_Manager::DetailedLogging)
                                .method("RefreshBanners", &XPR_Manager::RefreshBanners));
