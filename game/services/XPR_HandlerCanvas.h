// The banner view on an image of the retained interface (dialogs): the same behaviour as
// XPR_Handler; the image stays invisible until an advert is shown, and a button added to
// the object takes the taps.
#pragma once

#include "game/services/XPR_Handler.h"

namespace talon::ui {
class Button;
class Image;
}  // namespace talon::ui

class XPR_HandlerCanvas : public XPR_Handler {
protected:
    void findElement() override;
    bool hasElement() const override;
    void showPicture(const std::shared_ptr<talon::Texture>& picture) override;

private:
    talon::Ref<talon::ui::Button> selfButton;
    talon::Ref<talon::ui::Image> selfImage;
};
