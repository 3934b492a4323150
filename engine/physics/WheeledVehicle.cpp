#include "engine/physics/WheeledVehicle.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleWheel.h"
#include "engine/physics/detail/CompoundOverGround.h"
#include "engine/physics/detail/WorldImpl.h"

namespace talon {

using detail::FromBt;
using detail::ToBt;

namespace detail {

namespace {

// Wheel rays see solid things on the vehicle's wheel layers, never its own body and never
// triggers (a trigger would hold the wheel up in mid-air).
//
// Each sub-step casts one short ray per wheel. Rather than walk the broadphase once per ray,
// the vehicle first gathers, in one box query round all its rays, the objects a ray may hit;
// each ray then tests only those whose bounds its segment touches. The hits are the ones a
// ray through the whole world would find (the same objects, tested the same way).
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const btCollisionObject& chassis, int mask)
        : world_(world), chassis_(chassis), mask_(mask) {}

    // The objects near the rays of this sub-step (every ray must lie within lo .. hi).
    void Gather(const btVector3& lo, const btVector3& hi) {
        struct Collect : btBroadphaseAabbCallback {
            const WheelRaycaster* self;
            std::vector<const btCollisionObject*>* out;
            btVector3 lo, hi;
            bool process(const btBroadphaseProxy* proxy) override {
                auto* co = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (self->rides(co) && mayBeHit(*co)) out->push_back(co);
                return true;
            }
            // Ground (a heightfield, a scenery mesh) with no triangle within the box of the rays
            // cannot be hit by any of them.
            bool mayBeHit(const btCollisionObject& co) const {
                const btCollisionShape& shape = *co.getCollisionShape();
                if (!shape.isConcave()) return true;
                btVector3 localLo, localHi;
                btTransformAabb(lo, hi, 0.0f, co.getWorldTransform().inverse(), localLo, localHi);
                return GroundMayReach(shape, localLo, localHi);
            }
        } collect;
        collect.self = this;
        collect.out = &candidates_;
        collect.lo = lo;
        collect.hi = hi;
        candidates_.clear();
        world_.getBroadphase()->aabbTest(lo, hi, collect);
        gatheredMin_ = lo;
        gatheredMax_ = hi;
        gathered_ = true;
    }
    void Release() { gathered_ = false; }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            const WheelRaycaster* self;
            Callback(const btVector3& f, const btVector3& t, const WheelRaycaster* s) : ClosestRayResultCallback(f, t), self(s) {}
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                return self->rides(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            }
        } callback(from, to, this);
        if (gathered_ && within(from) && within(to)) castAmongGathered(from, to, callback);
        else world_.rayTest(from, to, callback);
        if (!callback.hasHit()) return nullptr;
        btVector3 n = callback.m_hitNormalWorld.normalized();
        if (n.dot(from - to) <= 0.0f) return nullptr;  // the back of a surface
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = n;
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    bool rides(const btCollisionObject* co) const {
        if (co == &chassis_ || !co->hasContactResponse()) return false;
        auto* o = static_cast<const PhysObject*>(co->getUserPointer());
        return o && (o->layers & mask_) != 0;
    }
    bool within(const btVector3& p) const {
        return p.x() >= gatheredMin_.x() && p.y() >= gatheredMin_.y() && p.z() >= gatheredMin_.z() &&
               p.x() <= gatheredMax_.x() && p.y() <= gatheredMax_.y() && p.z() <= gatheredMax_.z();
    }
    // What btCollisionWorld::rayTest does for each object whose bounds the ray meets.
    void castAmongGathered(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& callback) const {
        btTransform fromPose = btTransform::getIdentity();
        fromPose.setOrigin(from);
        btTransform toPose = btTransform::getIdentity();
        toPose.setOrigin(to);
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        for (const btCollisionObject* co : candidates_) {
            if (callback.m_closestHitFraction == btScalar(0)) return;
            // The broadphase's own bounds of it, as a ray through the world is tested against.
            const auto* proxy = static_cast<const btDbvtProxy*>(co->getBroadphaseHandle());
            if (!proxy || !proxy->leaf) continue;
            const btDbvtVolume& bounds = proxy->leaf->volume;
            if (!TestAabbAgainstAabb2(lo, hi, bounds.Mins(), bounds.Maxs())) continue;
            btCollisionWorld::rayTestSingle(fromPose, toPose, const_cast<btCollisionObject*>(co), co->getCollisionShape(),
                                            co->getWorldTransform(), callback);
        }
    }

    btCollisionWorld& world_;
    const btCollisionObject& chassis_;
    int mask_;
    std::vector<const btCollisionObject*> candidates_;
    btVector3 gatheredMin_{0, 0, 0}, gatheredMax_{0, 0, 0};
    bool gathered_ = false;
};

}  // namespace

// The Bullet side of a WheeledVehicle: the raycast vehicle as an action of the world, fed
// each sub-step with engine force, brakes, steering, anti-roll and drag.
class VehicleRuntime : public btRaycastVehicle, public BodyListener {
public:
    VehicleRuntime(WheeledVehicle& owner, WorldImpl& world, PhysObject& chassis, btRaycastVehicle::btVehicleTuning tuning,
                   std::unique_ptr<WheelRaycaster> raycaster)
        : btRaycastVehicle(tuning, chassis.body.get(), raycaster.get()),
          owner_(owner), world_(world), chassis_(chassis), raycaster_(std::move(raycaster)) {
        setCoordinateSystem(0, 1, 2);
    }

    ~VehicleRuntime() override { Detach(); }

    static std::unique_ptr<VehicleRuntime> Build(WheeledVehicle& owner, WorldImpl& world);

    void Detach() {
        if (!attached_) return;
        world_.world().removeAction(this);
        if (chassis_.bodyListener == this) chassis_.bodyListener = nullptr;
        attached_ = false;
    }
    void OnBodyGone() override { Detach(); }
    // Still riding on the body the vehicle's Rigidbody has now.
    bool usable(const PhysObject* current) const { return attached_ && current == &chassis_ && current->bodyListener == this; }

    void BeforeStep(float dt);
    void AfterStep();
    // ---- BodyListener ----
    void OnTeleported() override {
        resetSuspension();
        for (int i = 0; i < getNumWheels(); ++i) {
            getWheelInfo(i).m_deltaRotation = 0.0f;
            getWheelInfo(i).m_raycastInfo.m_isInContact = false;
            updateWheelTransform(i, false);
        }
    }
    // ---- btActionInterface: one sub-step ----
    void updateAction(btCollisionWorld* world, btScalar step) override;

    struct Axle {
        int left;
        int right;
    };
    std::vector<Axle> axles;
    std::vector<float> steerAngles;  // degrees per wheel
    bool attached_ = false;

private:
    void applyDrive(btScalar step);
    void applyBodyForces(btScalar step);
    void gatherAroundWheels();
    void syncWheels();

    WheeledVehicle& owner_;
    WorldImpl& world_;
    PhysObject& chassis_;
    std::unique_ptr<WheelRaycaster> raycaster_;
};

// The vehicle a wheel belongs to: the nearest one above it.
static const WheeledVehicle* NearestVehicle(const VehicleWheel& wheel) {
    for (const Transform* t = wheel.transform()->parent(); t; t = t->parent())
        if (const auto* v = t->gameObject()->GetComponent<WheeledVehicle>()) return v;
    return nullptr;
}

std::unique_ptr<VehicleRuntime> VehicleRuntime::Build(WheeledVehicle& owner, WorldImpl& world) {
    auto* rb = owner.GetComponent<Rigidbody>();
    PhysObject* chassis = rb ? world.BodyObject(rb) : nullptr;
    if (!chassis || !chassis->inWorld) return nullptr;
    const WheeledVehicle& v = owner;
    owner.wheels_.clear();
    // Its own wheels only: a vehicle carried below it (a car on a tow rope) keeps its own.
    for (VehicleWheel* w : owner.GetComponentsInChildren<VehicleWheel>())
        if (w->gameObject() != owner.gameObject() && NearestVehicle(*w) == &owner) owner.wheels_.push_back(w);
    if (owner.wheels_.empty()) return nullptr;

    const float n = static_cast<float>(owner.wheels_.size());
    const float omega = 2.0f * SIMD_PI * std::max(v.suspensionFrequency, 0.1f);
    btRaycastVehicle::btVehicleTuning tuning;
    // Bullet's spring and damper act per unit of chassis mass, on every wheel: shared out.
    tuning.m_suspensionStiffness = omega * omega / n;
    tuning.m_suspensionDamping = 2.0f * v.suspensionDampingRatio * omega / n;
    tuning.m_suspensionCompression = tuning.m_suspensionDamping * 0.8f;
    tuning.m_maxSuspensionTravelCm = v.suspensionTravel * 100.0f;
    tuning.m_frictionSlip = v.frictionSlip;
    tuning.m_maxSuspensionForce = std::max(rb->mass(), 1.0f) * 200.0f;

    auto raycaster = std::make_unique<WheelRaycaster>(world.world(), *chassis->body, v.wheelRayMask);
    auto runtime = std::make_unique<VehicleRuntime>(owner, world, *chassis, tuning, std::move(raycaster));
    const btTransform toChassis = chassis->body->getWorldTransform().inverse();
    for (const Ref<VehicleWheel>& ref : owner.wheels_) {
        VehicleWheel* w = ref.get();
        btVector3 mount = toChassis * ToBt(w->transform()->position());
        btWheelInfo& info = runtime->addWheel(mount, btVector3(0, -1, 0), btVector3(-1, 0, 0), w->suspensionRestLength,
                                              w->radius, tuning, w->steer);
        info.m_rollInfluence = v.rollInfluence;
        info.m_wheelsDampingRelaxation = tuning.m_suspensionDamping;
        info.m_wheelsDampingCompression = tuning.m_suspensionCompression;
        if (Transform* visual = w->visual.get()) w->visualRest_ = visual->localRotation();
    }
    // Axles: a left and a right wheel at about the same length along the chassis.
    const int count = runtime->getNumWheels();
    std::vector<bool> used(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        if (used[static_cast<size_t>(i)]) continue;
        const btVector3& a = runtime->getWheelInfo(i).m_chassisConnectionPointCS;
        for (int j = i + 1; j < count; ++j) {
            const btVector3& b = runtime->getWheelInfo(j).m_chassisConnectionPointCS;
            if (used[static_cast<size_t>(j)] || std::abs(a.z() - b.z()) > 0.3f || a.x() * b.x() >= 0.0f) continue;
            runtime->axles.push_back(a.x() < b.x() ? VehicleRuntime::Axle{i, j} : VehicleRuntime::Axle{j, i});
            used[static_cast<size_t>(i)] = used[static_cast<size_t>(j)] = true;
            break;
        }
    }
    runtime->steerAngles.assign(static_cast<size_t>(count), 0.0f);
    rb->setCanSleep(false);
    world.world().addAction(runtime.get());
    chassis->bodyListener = runtime.get();
    runtime->attached_ = true;
    runtime->resetSuspension();
    for (int i = 0; i < count; ++i) runtime->updateWheelTransform(i, false);
    return runtime;
}

void VehicleRuntime::BeforeStep(float dt) {
    WheeledVehicle& v = owner_;
    VehicleCommands commands = v.source_ ? v.source_() : v.commands_;
    v.commands_ = commands;
    float speed = v.forwardSpeed();
    VehicleDrive drive = v.computerDriven
                             ? AdaptComputerCommands(commands)
                             : AdaptPlayerCommands(commands, speed, {v.continuousForwardReverse, v.separateThrottleBrakeAxes});
    v.drive_ = drive;
    v.appliedLimit_ = (!v.computerDriven && commands.speedLimit > 0.0f) ? commands.speedLimit : v.maxForwardSpeed;
    // Steering: the lock narrows with speed, and the wheels turn at a limited rate.
    float t = std::clamp(std::abs(speed) / std::max(v.highSpeedSteerSpeed, 0.1f), 0.0f, 1.0f);
    float lock = v.maxSteerAngle + (v.highSpeedSteerAngle - v.maxSteerAngle) * t;
    float steer = std::clamp(drive.steer, -1.0f, 1.0f);
    for (int i = 0; i < getNumWheels(); ++i) {
        VehicleWheel* w = v.wheels_[static_cast<size_t>(i)].get();
        float target = (w && w->steer) ? steer * lock * w->steerFactor : 0.0f;
        float& angle = steerAngles[static_cast<size_t>(i)];
        float maxTurn = v.steerRate * dt;
        angle += std::clamp(target - angle, -maxTurn, maxTurn);
        setSteeringValue(glm::radians(angle), i);
    }
}

void VehicleRuntime::updateAction(btCollisionWorld*, btScalar step) {
    applyDrive(step);
    gatherAroundWheels();
    updateVehicle(step);
    raycaster_->Release();
    applyBodyForces(step);
}

// Bounds round every wheel's ray of this sub-step, as updateVehicle will cast them: from the
// hard point down the suspension by its rest length and the wheel's radius.
void VehicleRuntime::gatherAroundWheels() {
    const btTransform& chassis = getChassisWorldTransform();
    btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
    for (int i = 0; i < getNumWheels(); ++i) {
        const btWheelInfo& wheel = getWheelInfo(i);
        const btVector3 from = chassis(wheel.m_chassisConnectionPointCS);
        const btVector3 to =
            from + chassis.getBasis() * wheel.m_wheelDirectionCS * (wheel.getSuspensionRestLength() + wheel.m_wheelsRadius);
        lo.setMin(from);
        lo.setMin(to);
        hi.setMax(from);
        hi.setMax(to);
    }
    // A margin for rounding: a ray outside the bounds falls back to the whole world.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    raycaster_->Gather(lo - margin, hi + margin);
}

void VehicleRuntime::applyDrive(btScalar step) {
    WheeledVehicle& v = owner_;
    VehicleDrive d = ClampDrive(v.drive_);
    float speed = v.forwardSpeed();
    // Engine force: the torque curve over the share of the limit, faded out just below it.
    float force = 0.0f;
    if (d.throttle > 0.0f) {
        float limit = std::max(v.appliedLimit_, 0.1f);
        float share = v.torqueCurve.length() > 0 ? v.torqueCurve.Evaluate(std::max(speed, 0.0f) / limit) : 1.0f;
        float fade = std::clamp(limit - speed, 0.0f, 1.0f);
        force = d.throttle * v.motorForce * std::max(share, 0.0f) * fade;
    } else if (d.throttle < 0.0f) {
        float fade = std::clamp(v.maxReverseSpeed + speed, 0.0f, 1.0f);
        force = d.throttle * v.reverseForce * fade;
    }
    int driven = 0;
    for (const Ref<VehicleWheel>& w : v.wheels_) driven += w && w->drive;
    for (int i = 0; i < getNumWheels(); ++i) {
        VehicleWheel* w = v.wheels_[static_cast<size_t>(i)].get();
        btWheelInfo& info = getWheelInfo(i);
        float brake = (w && w->brake) ? d.brake * v.brakeForce : 0.0f;
        float slip = v.frictionSlip;
        if (w && w->handbrake && d.handbrake > 0.0f) {
            brake = std::max(brake, d.handbrake * v.handbrakeForce);
            slip *= 1.0f - 0.45f * d.handbrake;  // locked wheels slide: the tail steps out
        }
        info.m_frictionSlip = slip;
        // Bullet ignores the brake on a wheel that has engine force: brakes win.
        float engine = (w && w->drive && brake <= 0.0f && driven > 0) ? force / static_cast<float>(driven) : 0.0f;
        if (engine == 0.0f && brake <= 0.0f) brake = v.coastBrake;
        info.m_engineForce = engine;
        info.m_brake = brake * step;  // Bullet's brake is an impulse per sub-step
    }
}

void VehicleRuntime::applyBodyForces(btScalar step) {
    WheeledVehicle& v = owner_;
    btRigidBody& body = *chassis_.body;
    const btTransform& pose = body.getCenterOfMassTransform();
    const btVector3 up = pose.getBasis().getColumn(1);
    btVector3 impulse(0, 0, 0);
    // Anti-roll: the more compressed side of an axle is pushed up, the other pulled down.
    for (const Axle& axle : axles) {
        const btWheelInfo& l = getWheelInfo(axle.left);
        const btWheelInfo& r = getWheelInfo(axle.right);
        float difference = (l.getSuspensionRestLength() - l.m_raycastInfo.m_suspensionLength) -
                           (r.getSuspensionRestLength() - r.m_raycastInfo.m_suspensionLength);
        btVector3 push = up * (difference * v.antiRoll * step);
        if (l.m_raycastInfo.m_isInContact)
            body.applyImpulse(push, l.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition());
        if (r.m_raycastInfo.m_isInContact)
            body.applyImpulse(-push, r.m_raycastInfo.m_hardPointWS - body.getCenterOfMassPosition());
    }
    btVector3 velocity = body.getLinearVelocity();
    impulse -= velocity * (velocity.length() * v.dragCoefficient * step);
    float forward = getForwardVector().dot(velocity);
    bool grounded = false;
    for (int i = 0; i < getNumWheels(); ++i) grounded = grounded || getWheelInfo(i).m_raycastInfo.m_isInContact;
    if (grounded && v.downforce > 0.0f) impulse -= up * (v.downforce * forward * forward * step);
    body.applyCentralImpulse(impulse);
}

void VehicleRuntime::AfterStep() { syncWheels(); }

void VehicleRuntime::syncWheels() {
    WheeledVehicle& v = owner_;
    for (int i = 0; i < getNumWheels(); ++i) {
        VehicleWheel* w = v.wheels_[static_cast<size_t>(i)].get();
        if (!w) continue;
        const btWheelInfo& info = getWheelInfo(i);
        w->grounded_ = info.m_raycastInfo.m_isInContact;
        w->suspensionLength_ = info.m_raycastInfo.m_suspensionLength;
        w->contactPoint_ = FromBt(info.m_raycastInfo.m_contactPointWS);
        w->contactNormal_ = FromBt(info.m_raycastInfo.m_contactNormalWS);
        w->steerAngle_ = steerAngles[static_cast<size_t>(i)];
        w->spinDegrees_ = std::fmod(glm::degrees(info.m_rotation), 360.0f);
        w->skid_ = w->grounded_ ? 1.0f - std::clamp(info.m_skidInfo, 0.0f, 1.0f) : 0.0f;
        Transform* visual = w->visual.get();
        if (!visual) continue;
        // In the mount's space: straight down by the suspension, turned by the steering,
        // rolled about the axle.
        visual->setLocalPosition({0.0f, -w->suspensionLength_, 0.0f});
        visual->setLocalRotation(AngleAxis(w->steerAngle_, Vector3Up) * AngleAxis(w->spinDegrees_, Vector3Right) *
                                 w->visualRest_);
    }
}

// Joins the vehicle to the world's steps, and (re)builds its Bullet side whenever the body
// it rides on is new.
class VehicleLink : public StepParticipant {
public:
    explicit VehicleLink(WheeledVehicle& owner) : owner_(owner) {}
    void BeforeStep(float dt) override {
        WorldImpl* world = CurrentWorld();
        auto* rb = owner_.GetComponent<Rigidbody>();
        PhysObject* body = (world && rb) ? world->BodyObject(rb) : nullptr;
        if (owner_.runtime_ && !owner_.runtime_->usable(body)) owner_.runtime_.reset();
        if (!owner_.runtime_ && body && !rb->isKinematic()) owner_.runtime_ = VehicleRuntime::Build(owner_, *world);
        if (owner_.runtime_ && rb->isKinematic()) owner_.runtime_.reset();  // held: nothing to drive
        if (owner_.runtime_) owner_.runtime_->BeforeStep(dt);
    }
    void AfterStep(float) override {
        if (owner_.runtime_) owner_.runtime_->AfterStep();
    }
    void WorldGone() override { owner_.runtime_.reset(); }

private:
    WheeledVehicle& owner_;
};

}  // namespace detail

// ---- component --------------------------------------------------------------------------

WheeledVehicle::WheeledVehicle() {
    // Full pull from rest, easing off toward the limit.
    torqueCurve.keys = {Keyframe(0.0f, 1.0f, 0.0f, -0.2f), Keyframe(0.6f, 0.85f, -0.6f, -0.6f),
                        Keyframe(1.0f, 0.55f, -0.9f, 0.0f)};
}

WheeledVehicle::~WheeledVehicle() {
    runtime_.reset();
    if (auto* w = detail::CurrentWorld(); w && link_) w->RemoveParticipant(link_.get());
}

void WheeledVehicle::OnEnable() {
    if (!link_) link_ = std::make_unique<detail::VehicleLink>(*this);
    detail::EnsureWorld().AddParticipant(link_.get());
    runtime_.reset();
}

void WheeledVehicle::OnDisable() {
    runtime_.reset();
    if (auto* w = detail::CurrentWorld(); w && link_) w->RemoveParticipant(link_.get());
}

void WheeledVehicle::Rebuild() { runtime_.reset(); }

void WheeledVehicle::SetCommandSource(std::function<VehicleCommands()> source) { source_ = std::move(source); }

float WheeledVehicle::forwardSpeed() const {
    auto* rb = GetComponent<Rigidbody>();
    if (!rb) return 0.0f;
    return glm::dot(rb->velocity(), rb->rotation() * Vector3Forward);
}

float WheeledVehicle::speedLimit() const { return appliedLimit_; }

VehicleWheel* WheeledVehicle::wheel(int index) const {
    if (index < 0 || index >= wheelCount()) return nullptr;
    return wheels_[static_cast<size_t>(index)].get();
}

int WheeledVehicle::groundedWheels() const {
    int n = 0;
    for (const Ref<VehicleWheel>& w : wheels_) n += w && w->isGrounded();
    return n;
}

TALON_REGISTER(WheeledVehicle,
               TypeBuilder<WheeledVehicle>("WheeledVehicle")
                   .field("motorForce", &WheeledVehicle::motorForce)
                   .field("torqueCurve", &WheeledVehicle::torqueCurve)
                   .field("reverseForce", &WheeledVehicle::reverseForce)
                   .field("maxReverseSpeed", &WheeledVehicle::maxReverseSpeed)
                   .field("maxForwardSpeed", &WheeledVehicle::maxForwardSpeed)
                   .field("brakeForce", &WheeledVehicle::brakeForce)
                   .field("handbrakeForce", &WheeledVehicle::handbrakeForce)
                   .field("coastBrake", &WheeledVehicle::coastBrake)
                   .field("dragCoefficient", &WheeledVehicle::dragCoefficient)
                   .field("downforce", &WheeledVehicle::downforce)
                   .field("maxSteerAngle", &WheeledVehicle::maxSteerAngle)
                   .field("highSpeedSteerAngle", &WheeledVehicle::highSpeedSteerAngle)
                   .field("highSpeedSteerSpeed", &WheeledVehicle::highSpeedSteerSpeed)
                   .field("steerRate", &WheeledVehicle::steerRate)
                   .field("suspensionFrequency", &WheeledVehicle::suspensionFrequency)
                   .field("suspensionDampingRatio", &WheeledVehicle::suspensionDampingRatio)
                   .field("suspensionTravel", &WheeledVehicle::suspensionTravel)
                   .field("frictionSlip", &WheeledVehicle::frictionSlip)
                   .field("rollInfluence", &WheeledVehicle::rollInfluence)
                   .field("antiRoll", &WheeledVehicle::antiRoll)
                   .field("wheelRayMask", &WheeledVehicle::wheelRayMask)
                   .field("continuousForwardReverse", &WheeledVehicle::continuousForwardReverse)
                   .field("separateThrottleBrakeAxes", &WheeledVehicle::separateThrottleBrakeAxes)
                   .field("computerDriven", &WheeledVehicle::computerDriven));

}  // namespace talon
