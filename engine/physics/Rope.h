// A rope: a chain of rigid links (capsules joined end to end) laid along a spline through
// its control points, tied to a body at each end. The last link is the root; rope is paid
// out or reeled in there. A tether keeps the two ends within the rope's length so that a
// heavy load never stretches the light links apart.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

namespace talon {

class Rigidbody;
namespace detail {
class RopeLink;
}

class Rope : public Component {
public:
    Rope();
    ~Rope() override;

    // The spline: at least two points, from the start (first link) to the root (last link).
    std::vector<Ref<Transform>> controlPoints;
    bool isLoop = false;
    float linkLength = 0.5f;
    float linkRadius = 0.05f;
    float linkMass = 4.0f;
    int linkLayer = 0;
    int minLinkCount = 3;
    int maxLinkCount = 40;
    bool canResize = false;
    // What the ends are tied to: the start to startBody, the root to endBody. A root with
    // no endBody hangs from its place on the spline (make it kinematic to anchor it there).
    Ref<Rigidbody> startBody;
    Ref<Rigidbody> endBody;
    // Keeps the start within the rope's length of the root.
    bool tether = true;

    // Paying out (positive) or reeling in, in units per second; the rope's speed eases
    // toward it by velocityAcceleration per second and, with no target, slows by
    // velocityDampening per second.
    float velocity = 0.0f;
    float velocityAcceleration = 1.0f;
    float velocityDampening = 1.0f;

    // Lays the links out anew along the spline.
    void Regenerate();
    int linkCount() const { return static_cast<int>(links_.size()); }
    const std::vector<Ref<GameObject>>& links() const { return links_; }
    Rigidbody* LinkBody(int index) const;
    // Along the links, plus what is paid out at the root and not yet a link.
    float length() const;
    float currentSpeed() const { return speed_; }
    // The longest gap between the ends of neighbouring links: how far the chain is pulled apart.
    float LargestStretch() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::RopeLink;
    void clearLinks();
    GameObject* makeLink(int index, const Vector3& from, const Vector3& to);
    void tieEnds();
    void beforeStep(float dt);
    void payOut(float dt);
    void applyTether();

    std::vector<Ref<GameObject>> links_;
    float speed_ = 0.0f;
    float gap_ = 0.0f;  // paid out beyond the root link's joint, not yet a link
    std::unique_ptr<detail::RopeLink> link_;
    bool generated_ = false;
};

}  // namespace talon
