/*
 * Swaps the element behind the base view for an interface image: lookup, presence test and drawing
 * are overridden, while the base class still chooses adverts, reports them and handles taps.
 */
#include "game/services/XPR_HandlerCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void XPR_HandlerCanvas::findElement() {
    selfImage = GetComponent<talon::ui::Image>();
    if (!selfImage) return;
    selfButton = gameObject()->AddComponent<talon::ui::Button>();
    selfButton->onClick.AddListener([this] { OnTapped(); });
    // Zero alpha hides the image; showPicture makes it visible again with white, which leaves the
    // picture's colours untinted.
    selfImage->color = talon::Color(1.0f, 1.0f, 1.0f, 0.0f);
}

bool XPR_HandlerCanvas::hasElement() const { return static_cast<bool>(selfImage); }

void XPR_HandlerCanvas::showPicture(const std::shared_ptr<talon::Texture>& picture) {
    if (!selfImage) return;
    selfImage->sprite = talon::Sprite{talon::MakeTextureRef(*picture), talon::Rect(0.0f, 0.0f, 1.0f, 1.0f)};
    selfImage->color = talon::Color::white;
}

// The inherited fields' addresses have type int XPR_Handler::*, so each is cast to a member
// pointer of this class.
TALON_REGISTER(XPR_HandlerCanvas, talon::TypeBuilder<XPR_HandlerCanvas>("XPR_HandlerCanvas")
                                      .field("jsonFileId", static_cast<int XPR_HandlerCanvas::*>(&XPR_Handler::jsonFileId))
                                      .field("adTypeId", static_cast<int XPR_HandlerCanvas::*>(&XPR_Handler::adTypeId))
                                      .field("adOffset", static_cast<int XPR_HandlerCanvas::*>(&XPR_Handler::adOffset)));
