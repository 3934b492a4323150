// The lamps at the back of a vehicle: the brake lights glow while the brakes or the
// handbrake are on, the reversing lights while it drives backwards. Each lamp swaps between
// its dark and its lit material, shared by every vehicle, so lamps stay batchable; the
// halos round the rear lamps brighten with the brakes, the reversing halos show only while
// backing.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace talon {
class Material;
class MeshRenderer;
class WheeledVehicle;
}  // namespace talon

class CarLights : public talon::Component {
public:
    std::vector<talon::Ref<talon::MeshRenderer>> brakeLights;
    std::vector<talon::Ref<talon::MeshRenderer>> reverseLights;
    std::shared_ptr<talon::Material> brakeOff, brakeOn, reverseOff, reverseOn;
    std::vector<talon::Ref<talon::MeshRenderer>> brakeGlows;
    std::shared_ptr<talon::Material> glowOff, glowOn;
    std::vector<talon::Ref<talon::MeshRenderer>> reverseGlows;

    bool braking() const { return braking_; }
    bool reversing() const { return reversing_; }

protected:
    void Start() override;
    void Update() override;

private:
    void show(bool braking, bool reversing);

    talon::Ref<talon::WheeledVehicle> vehicle_;
    bool braking_ = false;
    bool reversing_ = false;
    bool shown_ = false;
};
