// Turns Bullet's contact manifolds into enter/stay/exit events per collider pair, in a
// fixed order (the colliders' creation order) so that runs repeat exactly.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon::detail {

namespace {

// Resting contacts sit at about zero separation; Bullet keeps points a little apart
// (up to its breaking threshold) which do not count as touching.
constexpr float kTouchDistance = 0.01f;

// Velocity of the body at a world point: linear velocity plus spin crossed with the arm from the
// centre. It reads the stored pre values, not the Bullet body's current velocity. With linear
// (0,0,2), spin (0,1,0) and a point 3 along x from the centre, the spin adds (0,0,-3) and the
// result is (0,0,-1). Scenery and triggers count as still.
btVector3 velocityAt(const PhysObject& o, const btVector3& point) {
    if (o.kind != ObjectKind::Body) return btVector3(0, 0, 0);
    return o.preLinear + o.preAngular.cross(point - o.preCenter);
}

// The objects told about one side of a pair: the collider's own, and its body's if that
// is another object.
void sideTargets(const Collider* c, GameObject* out[2]) {
    out[0] = c->gameObject();
    // Stays null when the body sits on the collider's own object, so that object is not told
    // twice.
    out[1] = nullptr;
    if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != out[0]) out[1] = rb->gameObject();
}

template <class Call>
void deliverTo(const Collider* receiverSide, Call&& call) {
    GameObject* targets[2];
    sideTargets(receiverSide, targets);
    for (GameObject* go : targets) {
        if (!go || !go->isAlive() || !go->activeInHierarchy()) continue;
        // The list is copied before the first call because a hook may add or remove components
        // while we iterate. Activity is asked again before each call, so a hook that deactivates
        // the object silences the components after it.
        std::vector<Component*> list;
        for (const auto& c : go->components()) list.push_back(c.get());
        // Disabled components hear it too, so they can switch themselves on in response.
        for (Component* c : list)
            if (c->isAlive() && go->isAlive() && go->activeInHierarchy()) call(*c);
    }
}

// Builds what one side hears about the other. With a body, gameObject and transform are the
// body's, while collider still names the exact part that was touched.
Collision collisionFor(Collider* other, const Vector3& relativeVelocity, std::vector<ContactPoint> contacts) {
    Collision col;
    col.collider = other;
    col.rigidbody = other->attachedRigidbody();
    col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
    col.transform = col.gameObject->transform();
    col.relativeVelocity = relativeVelocity;
    col.contacts = std::move(contacts);
    return col;
}

}  // namespace

// Fills current_ with one sorted entry per touching collider pair and leaves previous_ alone, so
// that Deliver can compare the two. Deliver empties current_, so each Deliver needs its own
// Collect before it.
void ContactTracker::Collect(btCollisionDispatcher& dispatcher) {
    current_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        auto* o0 = static_cast<PhysObject*>(m->getBody0()->getUserPointer());
        auto* o1 = static_cast<PhysObject*>(m->getBody1()->getUserPointer());
        if (!o0 || !o1) continue;
        const bool trigger = o0->kind == ObjectKind::Trigger || o1->kind == ObjectKind::Trigger;
        // A trigger needs real overlap, a solid pair may be slightly apart: a point at distance
        // 0.005 counts for solids but not for a trigger.
        const float limit = trigger ? 0.0f : kTouchDistance;
        // Pairs from this manifold start here. The search below looks no further back; the same
        // pair from another manifold is joined after the sort.
        const size_t first = current_.size();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > limit) continue;
            Collider* c0 = o0->colliderAt(pt.m_index0);
            Collider* c1 = o1->colliderAt(pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The lower id becomes a, whichever order Bullet used, so a pair has the same key
            // every step. With c0 id 7 and c1 id 3 the sides swap, and the velocity and normal
            // below change sign with them.
            const bool swap = c1->id() < c0->id();
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            auto it = std::find_if(current_.begin() + static_cast<long>(first), current_.end(),
                                   [&](const Pair& q) { return q.a == a && q.b == b; });
            if (it == current_.end()) {
                Pair pair;
                pair.keyA = a->id();
                pair.keyB = b->id();
                pair.a = a;
                pair.b = b;
                pair.trigger = trigger;
                // The first counted point sets the pair's velocity, as a's minus b's; later points
                // only add contacts.
                const btVector3 at = pt.getPositionWorldOnB();
                btVector3 rel = velocityAt(*o0, at) - velocityAt(*o1, at);
                pair.relativeVelocity = FromBt(swap ? -rel : rel);
                current_.push_back(pair);
                it = current_.end() - 1;
            }
            if (!trigger) {
                // Bullet's normal points from body 1 toward body 0.
                btVector3 n = swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
                it->contacts.push_back({FromBt(pt.getPositionWorldOnB()), FromBt(n), pt.getDistance()});
            }
        }
    }
    // Deliver walks this list in step with previous_, so both must be in the same order. The
    // joining below also needs equal keys to be neighbours.
    std::sort(current_.begin(), current_.end());
    // One collider pair can show in several manifolds (parts of compounds): one pair.
    for (size_t k = 1; k < current_.size();) {
        // k stays put after an erase, so a third copy is joined too: keys (2,5),(2,5),(2,5),(3,4)
        // end as (2,5),(3,4), with all contacts of the first three in one entry.
        if (current_[k].keyA == current_[k - 1].keyA && current_[k].keyB == current_[k - 1].keyB) {
            auto& into = current_[k - 1].contacts;
            into.insert(into.end(), current_[k].contacts.begin(), current_[k].contacts.end());
            current_.erase(current_.begin() + static_cast<long>(k));
        } else {
            ++k;
        }
    }
}

// Compares the two sorted lists as in a merge: with previous {A,C} and current {B,C}, A gives
// Exit, B gives Enter and C gives Stay. Events are gathered in full before any hook runs, since
// hooks may lead to Forget, which edits these lists.
void ContactTracker::Deliver() {
    struct Event {
        Pair pair;
        Phase phase;
    };
    std::vector<Event> events;
    size_t i = 0, j = 0;
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            // An Exit carries the contacts and velocity of the last step in which the pair
            // touched.
            events.push_back({previous_[i++], Phase::Exit});
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            events.push_back({current_[j++], Phase::Enter});
        } else {
            Pair stay = current_[j++];
            // A pair turning from trigger to solid (or back) starts over.
            if (stay.trigger != previous_[i].trigger) {
                events.push_back({previous_[i], Phase::Exit});
                events.push_back({stay, Phase::Enter});
            } else {
                events.push_back({stay, Phase::Stay});
            }
            ++i;
        }
    }
    // Done before the hooks run, so a Forget called from one edits the very list the next Deliver
    // compares against.
    previous_.swap(current_);
    current_.clear();
    for (const Event& e : events) {
        // Asked at delivery because an earlier hook may have unregistered a collider; its
        // remaining events, Exit included, are dropped.
        if (!e.pair.a->registered_ || !e.pair.b->registered_) continue;
        deliverPair(e.pair, e.phase);
    }
}

void ContactTracker::deliverPair(const Pair& pair, Phase phase) {
    Collider* a = pair.a;
    Collider* b = pair.b;
    if (pair.trigger) {
        auto hook = phase == Phase::Enter ? &Component::OnTriggerEnter
                    : phase == Phase::Stay ? &Component::OnTriggerStay
                                           : &Component::OnTriggerExit;
        deliverTo(a, [&](Component& c) { (c.*hook)(*b); });
        if (b->registered_) deliverTo(b, [&](Component& c) { (c.*hook)(*a); });
        return;
    }
    auto hook = phase == Phase::Enter ? &Component::OnCollisionEnter
                : phase == Phase::Stay ? &Component::OnCollisionStay
                                       : &Component::OnCollisionExit;
    // Stored normals point toward a, so b gets them negated, like the velocity. If a falls at
    // (0,-3,0) onto still ground b, a hears (0,-3,0) with normal (0,1,0), and b hears (0,3,0) with
    // (0,-1,0).
    std::vector<ContactPoint> flipped = pair.contacts;
    for (ContactPoint& p : flipped) p.normal = -p.normal;
    Collision toA = collisionFor(b, pair.relativeVelocity, pair.contacts);
    Collision toB = collisionFor(a, -pair.relativeVelocity, std::move(flipped));
    deliverTo(a, [&](Component& c) { (c.*hook)(toA); });
    if (b->registered_ && a->registered_) deliverTo(b, [&](Component& c) { (c.*hook)(toB); });
}

// Forgotten pairs give no Exit. If the collider still touches at the next Collect, the pair is
// reported as a new Enter.
void ContactTracker::Forget(const Collider* collider) {
    auto involves = [&](const Pair& p) { return p.a == collider || p.b == collider; };
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involves), previous_.end());
    current_.erase(std::remove_if(current_.begin(), current_.end(), involves), current_.end());
}

void ContactTracker::Clear() {
    previous_.clear();
    current_.clear();
}

}  // namespace talon::detail
