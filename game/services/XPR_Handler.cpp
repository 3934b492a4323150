/*
 * Fills one picture element with an advert and holds that choice until a forced change or a
 * disable. Enabling subscribes to two manager events and tries at once; both events lead back to
 * SetupAdvert, which copies the advert's link and package name before drawing the picture. Taps
 * use those copies, so they match the picture on show even after the manager's rotation has moved
 * on.
 */
#include "game/services/XPR_Handler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/LinkOpener.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScreenTexture.h"
#include "game/services/XPR_Manager.h"

void XPR_Handler::Awake() { findElement(); }

void XPR_Handler::findElement() {
    selfTexture = GetComponent<talon::ScreenTexture>();
    if (selfTexture) selfTexture->onTapReleased.AddListener([this] { OnTapped(); });
}

bool XPR_Handler::hasElement() const { return static_cast<bool>(selfTexture); }

void XPR_Handler::showPicture(const std::shared_ptr<talon::Texture>& picture) {
    if (selfTexture) selfTexture->texture = talon::MakeTextureRef(*picture);
}

void XPR_Handler::OnEnable() {
    readyListener_ = XPR_Manager::OnXPRImageDownloaded.Subscribe([this] { OnXPRReady(); });
    forcedListener_ = XPR_Manager::OnForceChangeWanted.Subscribe([this] { OnXPRForced(); });
    // The picture may have become ready before this view subscribed, so one attempt is made
    // without waiting for an event.
    SetupAdvert();
}

void XPR_Handler::OnDisable() {
    XPR_Manager::OnXPRImageDownloaded.Unsubscribe(readyListener_);
    XPR_Manager::OnForceChangeWanted.Unsubscribe(forcedListener_);
    // The next enable then picks an advert afresh and counts a new impression.
    isTextureAssigned = false;
}

void XPR_Handler::OnXPRReady() { SetupAdvert(); }

void XPR_Handler::OnXPRForced() {
    isTextureAssigned = false;
    SetupAdvert();
}

void XPR_Handler::SetupAdvert() {
    // Ready events arrive for other adverts too; this guard stops them from swapping the picture
    // or counting the impression twice.
    if (isTextureAssigned) return;
    if (!XPR_Manager::IsAdReady(jsonFileId, adTypeId, adOffset)) return;
    std::shared_ptr<talon::Texture> picture = XPR_Manager::GetAdTexture(jsonFileId, adTypeId, adOffset);
    if (!picture) return;
    activeUrl = XPR_Manager::GetAdURL(jsonFileId, adTypeId, adOffset);
    activePackageName = XPR_Manager::GetAdPackageName(jsonFileId, adTypeId, adOffset);
    shown_ = picture;
    showPicture(picture);
    isTextureAssigned = true;
    XPR_Manager::OnImpression(activePackageName, adOffset != 0);
}

void XPR_Handler::OnTapped() {
    // hasElement is virtual, so a derived view answers for its own element.
    if (!hasElement() || activeUrl.empty()) return;
    XPR_Manager::OnClick(activePackageName, adOffset != 0);
    talon::LinkOpener::OpenURL(activeUrl);
}

TALON_REGISTER(XPR_Handler, talon::TypeBuilder<XPR_Handler>("XPR_Handler")
                                .field("jsonFileId", &XPR_Handler::jsonFileId)
                                .field("adTypeId", &XPR_Handler::adTypeId)
                                .field("adOffset", &XPR_Handler::adOffset)
                                .field("activeUrl", &XPR_Handler::activeUrl)
                                .field("activePackageName", &XPR_Handler::activePackageName)
                                .field("isTextureAssigned", &XPR_Handler::isTextureAssigned)
                                .method("OnTapped", &XPR_Handler::OnTapped));
