/*
 * Builds a rope as a chain of capsule links joined by ball joints, and lets it pay out or reel in
 * during the physics steps. Regenerate samples a spline through the control points, cuts it into
 * equal links and has tieEnds join them to each other and to the end bodies. From then on RopeLink
 * calls beforeStep, which first moves the gap at the root and then pulls the end bodies together
 * if they are too far apart. The last entry of links_ is the root, where links are inserted and
 * removed; gap_ is the free length between it and its neighbour, below zero when the two overlap.
 */
#include "engine/physics/Rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

namespace detail {

// Takes the rope into every physics step: paying out and the tether.
class RopeLink : public StepParticipant {
public:
    explicit RopeLink(Rope& rope) : rope_(rope) {}
    void BeforeStep(float dt) override { rope_.beforeStep(dt); }

private:
    // Borrowed: the rope owns this participant, and takes it out of the world when it is disabled
    // or destroyed.
    Rope& rope_;
};

}  // namespace detail

namespace {

// Catmull-Rom through the points, sampled finely enough to measure along.
std::vector<Vector3> sampleSpline(const std::vector<Vector3>& p, bool loop) {
    std::vector<Vector3> out;
    const int n = static_cast<int>(p.size());
    if (n < 2) return p;
    const int segments = loop ? n : n - 1;
    auto at = [&](int i) {
        // The double modulo also wraps negative indices: with n = 4, index -1 gives -1 + 4 = 3. An
        // open line repeats its end points instead.
        if (loop) return p[static_cast<size_t>((i % n + n) % n)];
        return p[static_cast<size_t>(std::clamp(i, 0, n - 1))];
    };
    const int steps = 16;
    // t stops at 15/16, since the next segment starts with its own t = 0; only the final point is
    // added after the loop. Three open points give 2 * 16 + 1 = 33 samples, a loop of three 49.
    for (int s = 0; s < segments; ++s) {
        Vector3 p0 = at(s - 1), p1 = at(s), p2 = at(s + 1), p3 = at(s + 2);
        for (int k = 0; k < steps; ++k) {
            float t = static_cast<float>(k) / steps, t2 = t * t, t3 = t2 * t;
            out.push_back(0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                                  (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3));
        }
    }
    out.push_back(loop ? p.front() : p.back());
    return out;
}

// The point `distance` along a polyline.
Vector3 pointAlong(const std::vector<Vector3>& line, float distance) {
    for (size_t i = 1; i < line.size(); ++i) {
        float len = glm::length(line[i] - line[i - 1]);
        // The last segment takes whatever distance is left and caps it at its end, so rounding
        // cannot run past the line. On lengths 2 and 3, distance 4 lands two thirds along the
        // second.
        if (distance <= len || i + 1 == line.size())
            return len > 0.0f ? line[i - 1] + (line[i] - line[i - 1]) * std::min(distance / len, 1.0f) : line[i];
        distance -= len;
    }
    return line.empty() ? Vector3(0.0f) : line.back();
}

float lengthOf(const std::vector<Vector3>& line) {
    float total = 0.0f;
    for (size_t i = 1; i < line.size(); ++i) total += glm::length(line[i] - line[i - 1]);
    return total;
}

// A link's own length, from its capsule.
float linkSpan(const GameObject* link) {
    auto* capsule = link ? link->GetComponent<CapsuleCollider>() : nullptr;
    return capsule ? capsule->height() : 0.0f;
}

// Side -1 is the end toward the start of the rope and +1 the one toward the root, because makeLink
// points each link's z axis that way. The link must not be null.
Vector3 linkEnd(const GameObject* link, float side) {
    return link->transform()->TransformPoint({0.0f, 0.0f, side * 0.5f * linkSpan(link)});
}

// The Bullet body behind a Rigidbody, if it is simulated.
btRigidBody* bulletBody(Rigidbody* rb) {
    detail::WorldImpl* w = detail::CurrentWorld();
    detail::PhysObject* o = (w && rb) ? w->BodyObject(rb) : nullptr;
    return o ? o->body.get() : nullptr;
}

}  // namespace

Rope::Rope() = default;
// Leaves the world before link_ is freed, as the world was given only a raw pointer to it.
Rope::~Rope() {
    if (auto* w = detail::CurrentWorld(); w && link_) w->RemoveParticipant(link_.get());
}

void Rope::OnEnable() {
    if (!link_) link_ = std::make_unique<detail::RopeLink>(*this);
    detail::EnsureWorld().AddParticipant(link_.get());
}

void Rope::OnDisable() {
    if (auto* w = detail::CurrentWorld(); w && link_) w->RemoveParticipant(link_.get());
}

void Rope::Start() {
    // A rope already generated by an earlier call keeps its links.
    if (!generated_) Regenerate();
}

Rigidbody* Rope::LinkBody(int index) const {
    if (index < 0 || index >= linkCount()) return nullptr;
    GameObject* link = links_[static_cast<size_t>(index)].get();
    return link ? link->GetComponent<Rigidbody>() : nullptr;
}

float Rope::length() const {
    float total = 0.0f;
    for (const Ref<GameObject>& l : links_) total += linkSpan(l.get());
    // Overlap at the root is not subtracted: ten links of 0.5 make 5.2 with a gap of 0.2, and 5.0
    // with a gap of -0.2.
    return total + std::max(gap_, 0.0f);
}

void Rope::clearLinks() {
    for (Ref<GameObject>& l : links_)
        if (GameObject* go = l.get()) {
            go->SetActive(false);  // out of the world now, gone at the end of the frame
            Destroy(go);
        }
    links_.clear();
}

GameObject* Rope::makeLink(int index, const Vector3& from, const Vector3& to) {
    GameObject* link = GameObject::Create("Link" + std::to_string(index), transform());
    link->setLayer(linkLayer);
    Vector3 along = to - from;
    // The floor keeps the division below finite when both ends coincide.
    float span = std::max(glm::length(along), 1e-3f);
    // The link is centred between its ends with z along the rope. For a nearly vertical link the
    // up axis would be parallel to that direction and leave the roll undefined, so forward serves
    // as the hint.
    link->transform()->SetPositionAndRotation((from + to) * 0.5f,
                                              LookRotation(along / span, std::abs(along.y) > 0.99f * span
                                                                             ? Vector3Forward
                                                                             : Vector3Up));
    auto* capsule = link->AddComponent<CapsuleCollider>();
    capsule->setDirection(2);
    capsule->setRadius(linkRadius);
    capsule->setHeight(span);
    auto* rb = link->AddComponent<Rigidbody>();
    rb->setMass(linkMass);
    rb->setDrag(0.2f);
    rb->setAngularDrag(1.0f);
    return link;
}

void Rope::Regenerate() {
    generated_ = true;
    clearLinks();
    // The new links meet end to end, so a gap or speed left from the old chain must not carry
    // over.
    gap_ = 0.0f;
    speed_ = 0.0f;
    std::vector<Vector3> points;
    for (const Ref<Transform>& t : controlPoints)
        if (t) points.push_back(t->position());
    // Too few points leave the rope without links, which beforeStep checks for.
    if (points.size() < 2) return;
    std::vector<Vector3> line = sampleSpline(points, isLoop);
    float total = lengthOf(line);
    int n = static_cast<int>(std::lround(total / std::max(linkLength, 0.01f)));
    // The upper bound is raised to the lower one, as std::clamp requires, so the minimum wins if
    // the two conflict. A line of 5 with links of 0.3 gives 16.67, rounded to 17 links of about
    // 0.294 each.
    n = std::clamp(n, std::max(minLinkCount, 1), std::max(maxLinkCount, std::max(minLinkCount, 1)));
    for (int i = 0; i < n; ++i)
        links_.push_back(makeLink(i, pointAlong(line, total * i / n), pointAlong(line, total * (i + 1) / n)));
    tieEnds();
}

void Rope::tieEnds() {
    const int n = linkCount();
    // Each link holds the joint to the one before it, anchored at its own near end. These come
    // before the joints to the end bodies, since payOut looks up the root's chain joint by type
    // and the root may get a second one.
    for (int i = 1; i < n; ++i) {
        auto* joint = links_[static_cast<size_t>(i)]->AddComponent<BallJoint>();
        joint->connectedBody = LinkBody(i - 1);
        joint->anchor = {0.0f, 0.0f, -0.5f * linkSpan(links_[static_cast<size_t>(i)].get())};
    }
    GameObject* first = links_.front().get();
    GameObject* root = links_.back().get();
    if (startBody) {
        auto* joint = first->AddComponent<BallJoint>();
        joint->connectedBody = startBody;
        joint->anchor = {0.0f, 0.0f, -0.5f * linkSpan(first)};
    }
    // Closing the loop takes the place of tying the root to endBody. With one or two links there
    // is no ring to close, so endBody is used after all.
    if (isLoop && n > 2) {
        auto* joint = first->AddComponent<BallJoint>();
        joint->connectedBody = LinkBody(n - 1);
        joint->anchor = {0.0f, 0.0f, -0.5f * linkSpan(first)};
    } else if (endBody) {
        auto* joint = root->AddComponent<BallJoint>();
        joint->connectedBody = endBody;
        joint->anchor = {0.0f, 0.0f, 0.5f * linkSpan(root)};
    }
    // The links do not catch on what they are tied to, nor on whatever carries the rope.
    std::vector<Collider*> skip;
    for (Rigidbody* rb : {startBody.get(), endBody.get()})
        if (rb) for (Collider* c : rb->GetComponentsInChildren<Collider>()) skip.push_back(c);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (t->gameObject()->GetComponent<Rigidbody>())
            for (Collider* c : t->gameObject()->GetComponentsInChildren<Collider>()) skip.push_back(c);
    // The carrier's child colliders include the links themselves; the IsChildOf test leaves them
    // out, or the links would stop colliding with one another.
    for (const Ref<GameObject>& l : links_)
        for (Collider* c : skip)
            if (c->gameObject() && !c->transform()->IsChildOf(transform())) Physics::IgnoreCollision(l->GetComponent<Collider>(), c);
}

void Rope::beforeStep(float dt) {
    if (links_.empty()) return;
    // Runs before the tether, so the tether works with the length of this step.
    payOut(dt);
    if (tether && !isLoop) applyTether();
}

void Rope::payOut(float dt) {
    if (velocity != 0.0f) {
        // Approaches the wanted velocity by at most one step and never overshoots: from rest
        // toward 2 with acceleration 5 and dt 0.02, the speed becomes 0.1.
        float step = velocityAcceleration * dt;
        speed_ += std::clamp(velocity - speed_, -step, step);
    } else {
        float slow = velocityDampening * dt;
        // Slows toward zero in either direction and stops there, so the speed cannot change sign
        // and jitter.
        speed_ = std::abs(speed_) <= slow ? 0.0f : speed_ - std::copysign(slow, speed_);
    }
    // Paying out needs a root and a neighbour to open a gap between, so a single link or a closed
    // loop stops here.
    if (speed_ == 0.0f || linkCount() < 2 || isLoop) return;
    float span = linkSpan(links_.back().get());
    float before = gap_;
    gap_ += speed_ * dt;
    int n = linkCount();
    // Whole links come and go at the root while the rope may resize; otherwise the gap
    // stops at what one link can take up.
    if (gap_ > span && canResize && n < maxLinkCount) {
        GameObject* root = links_.back().get();
        GameObject* last = links_[static_cast<size_t>(n - 2)].get();
        // A link of the rope's own length, from the last one toward the root.
        Vector3 from = linkEnd(last, 1.0f);
        Vector3 toward = linkEnd(root, -1.0f) - from;
        Vector3 dir = glm::length(toward) > 1e-3f ? glm::normalize(toward) : last->transform()->forward();
        GameObject* added = makeLink(n - 1, from, from + dir * span);
        auto* joint = added->AddComponent<BallJoint>();
        joint->connectedBody = last->GetComponent<Rigidbody>();
        joint->anchor = {0.0f, 0.0f, -0.5f * linkSpan(added)};
        // Inserted before the last entry so the root stays last. The root's joint then moves to
        // the new link, whose length comes off the gap: 0.52 with a span of 0.5 leaves 0.02.
        links_.insert(links_.end() - 1, Ref<GameObject>(added));
        root->GetComponent<BallJoint>()->connectedBody = added->GetComponent<Rigidbody>();
        gap_ -= linkSpan(added);
    } else if (gap_ < -0.5f * span && canResize && n > std::max(minLinkCount, 2)) {
        // The root's neighbour goes, not the root, which may be tied to endBody. Its length
        // returns to the gap: -0.26 with a span of 0.5 becomes 0.24. At least two links remain, so
        // the root always has a neighbour to connect to.
        GameObject* gone = links_[static_cast<size_t>(n - 2)].get();
        gap_ += linkSpan(gone);
        gone->SetActive(false);
        Destroy(gone);
        links_.erase(links_.end() - 2);
        links_.back()->GetComponent<BallJoint>()->connectedBody = LinkBody(linkCount() - 2);
    }
    // Where links may still come or go, the limits lie beyond the thresholds above, so the gap can
    // reach them. With a span of 0.5 they are -0.5 and 1.0, otherwise -0.25 and 0.5.
    float most = canResize && linkCount() < maxLinkCount ? 2.0f * span : span;
    float least = canResize && linkCount() > std::max(minLinkCount, 2) ? -span : -0.5f * span;
    if (gap_ > most || gap_ < least) {
        gap_ = std::clamp(gap_, least, most);
        speed_ = 0.0f;
    }
    // A gap held at its limit ends up unchanged, and the joint need not be rebuilt.
    if (gap_ == before) return;
    // The root's joint reaches back by the gap.
    GameObject* root = links_.back().get();
    auto* joint = root->GetComponent<BallJoint>();
    // Moving the anchor behind the root's near end holds the root that far from its neighbour: a
    // span of 0.5 and a gap of 0.2 put it at z = -0.45. The other anchor is the neighbour's far
    // end.
    joint->anchor = {0.0f, 0.0f, -0.5f * linkSpan(root) - gap_};
    joint->autoConfigureConnectedAnchor = false;
    joint->connectedAnchor = {0.0f, 0.0f, 0.5f * linkSpan(links_[static_cast<size_t>(linkCount() - 2)].get())};
    joint->Rebuild();
}

void Rope::applyTether() {
    GameObject* first = links_.front().get();
    GameObject* root = links_.back().get();
    Rigidbody* startRb = startBody.get();
    // Only a dynamic start body can be pulled in.
    if (!first || !root || !startRb || startRb->isKinematic()) return;
    // Whatever takes the pull at the root: its body, or the body that carries the rope.
    Rigidbody* endRb = endBody.get();
    if (!endRb)
        for (Transform* t = transform()->parent(); t && !endRb; t = t->parent()) endRb = t->gameObject()->GetComponent<Rigidbody>();
    btRigidBody* b = bulletBody(startRb);
    // A null here stands for an immovable root: it has no velocity and takes no impulse.
    btRigidBody* a = endRb && !endRb->isKinematic() ? bulletBody(endRb) : nullptr;
    if (!b) return;
    btVector3 pb = detail::ToBt(linkEnd(first, -1.0f));
    btVector3 pa = detail::ToBt(linkEnd(root, 1.0f));  // the rope's far end
    // Slightly under the full length, so the pull sets in before the chain is stretched straight.
    float allowed = 0.98f * length();
    btVector3 d = pb - pa;
    float dist = d.length();
    if (dist <= allowed || dist < 1e-4f) return;
    btVector3 normal = d / dist;
    btVector3 rb = pb - b->getCenterOfMassPosition();
    btVector3 vb = b->getVelocityInLocalPoint(rb);
    btVector3 va(0, 0, 0), ra(0, 0, 0);
    if (a) {
        ra = pa - a->getCenterOfMassPosition();
        va = a->getVelocityInLocalPoint(ra);
    }
    const float dt = 0.02f;
    // Speed at which the ends part, plus a share of the excess distance to draw them back: an
    // excess of 0.1 adds 0.2 * 0.1 / 0.02 = 1. If they already approach faster than that, nothing
    // is applied, as a rope cannot push.
    float closing = (vb - va).dot(normal) + 0.2f * (dist - allowed) / dt;
    if (closing <= 0.0f) return;
    // Sums how readily each body's end gives way along the line, spin included; dividing by it
    // yields the impulse that cancels the closing speed.
    float denominator = b->computeImpulseDenominator(pb, normal) + (a ? a->computeImpulseDenominator(pa, normal) : 0.0f);
    if (denominator <= 0.0f) return;
    btVector3 impulse = normal * (closing / denominator);
    // The normal points from the root to the start, so the start gets the negative impulse and the
    // root's body the equal opposite one.
    b->applyImpulse(-impulse, rb);
    b->activate();
    if (a) {
        a->applyImpulse(impulse, ra);
        a->activate();
    }
}

float Rope::LargestStretch() const {
    float worst = 0.0f;
    for (int i = 1; i < linkCount(); ++i) {
        const GameObject* a = links_[static_cast<size_t>(i - 1)].get();
        const GameObject* b = links_[static_cast<size_t>(i)].get();
        if (!a || !b) continue;
        // Only the root's joint may stand open by the paid-out gap, so a separation of 0.25 there
        // with a gap of 0.2 counts as 0.05.
        float expected = i == linkCount() - 1 ? std::max(gap_, 0.0f) : 0.0f;
        worst = std::max(worst, glm::length(linkEnd(b, -1.0f) - linkEnd(a, 1.0f)) - expected);
    }
    return worst;
}

// These are plain fields without setters: payOut reads velocity at every step, but new control
// points or another link length shape the chain only when Regenerate runs.
TALON_REGISTER(Rope, TypeBuilder<Rope>("Rope")
                         .field("controlPoints", &Rope::controlPoints)
                         .field("isLoop", &Rope::isLoop)
                         .field("linkLength", &Rope::linkLength)
                         .field("linkRadius", &Rope::linkRadius)
                         .field("linkMass", &Rope::linkMass)
                         .field("linkLayer", &Rope::linkLayer)
                         .field("minLinkCount", &Rope::minLinkCount)
                         .field("maxLinkCount", &Rope::maxLinkCount)
                         .field("canResize", &Rope::canResize)
                         .field("startBody", &Rope::startBody)
                         .field("endBody", &Rope::endBody)
                         .field("tether", &Rope::tether)
                         .field("velocity", &Rope::velocity)
                         .field("velocityAcceleration", &Rope::velocityAcceleration)
                         .field("velocityDampening", &Rope::velocityDampening)
                         .method("Regenerate", &Rope::Regenerate));

}  // namespace talon
