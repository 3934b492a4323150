/*
 * Owns the game objects and runs their lifecycle hooks, frame hooks, delayed calls and routines. A
 * new component wakes at once or, in a dormant tree, when Awaken reaches it; being enabled queues
 * its Start, and frame hooks reach it only after that. Removal has two stages: RequestDestroy
 * marks things as gone, and ProcessRemovals later runs the closing hooks and frees the memory, so
 * raw pointers in the lists outlive the request. Generation counters tell the cached hook and type
 * lists when they must be made anew.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace talon {

Scene::Scene() = default;
Scene::~Scene() { Clear(); }

// ---- objects --------------------------------------------------------------------------

GameObject* Scene::CreateObject(std::string name, Transform* parent, bool dormant) {
    owned_.push_back(std::make_unique<GameObject>(std::move(name)));
    GameObject* go = owned_.back().get();
    go->scene_ = this;
    go->creationIndex_ = nextCreationIndex_++;
    go->dormant_ = dormant;
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = go;
    // The transform is born awoken and started, since the creation and enable passes skip it. It
    // is put into the object directly, without OnComponentAttached, so it takes no creation index
    // and does not enter components_ here.
    transform->awoken_ = true;
    transform->started_ = true;
    go->transform_ = transform.get();
    go->components_.push_back(std::move(transform));
    objectList_.push_back(go);
    if (parent) go->transform_->SetParent(parent, false);
    return go;
}

// Depth first, parent before children. Passes that walk the result therefore meet an object before
// its descendants.
void Scene::collectTree(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    for (Transform* child : root->transform()->children()) collectTree(child->gameObject(), out);
}

void Scene::Awaken(GameObject* root) { AwakenAll({root}); }

void Scene::AwakenAll(const std::vector<GameObject*>& rootsToWake) {
    std::vector<GameObject*> tree;
    for (GameObject* root : rootsToWake) collectTree(root, tree);
    // Dormancy is lifted from all the trees before the first hook runs. A hook can then find
    // objects whose own turn has not come, and a component it adds to one of them wakes at once
    // instead of being left out.
    for (GameObject* go : tree) go->dormant_ = false;
    std::vector<Component*> order;
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (c.get() != go->transform_) order.push_back(c.get());
    // Lower priority runs first, and a component without a type counts as 0. The sort is stable,
    // so equal priorities keep tree order: priorities 5, 0, -10, 0 run as -10, the first 0, the
    // second 0, then 5.
    std::stable_sort(order.begin(), order.end(), [](const Component* a, const Component* b) {
        const ComponentType* ta = a->type();
        const ComponentType* tb = b->type();
        return (ta ? ta->priority : 0) < (tb ? tb->priority : 0);
    });
    for (Component* c : order) awakeAndEnable(c);
}

// One dormant ancestor is enough, so a component attached deep inside a tree still being built
// also waits.
static bool isDormant(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (t->gameObject()->dormant()) return true;
    return false;
}

void Scene::OnComponentAttached(Component* component) {
    component->creationIndex_ = nextCreationIndex_++;
    components_.push_back(component);
    componentsChanged();
    GameObject* go = component->gameObject();
    // The component is already listed in components_; only its hooks are put off, and AwakenAll
    // runs them when the tree is complete.
    if (isDormant(go)) return;
    awakeAndEnable(component);
}

// Gives a component its Awake the first time its object is found active, then brings its enabled
// state up to date. On an inactive object nothing happens here; RefreshActivation comes back to it
// when the object becomes active.
void Scene::awakeAndEnable(Component* c) {
    GameObject* go = c->gameObject();
    if (c->destroyRequested_ || go->destroyRequested_ || !go->activeInHierarchy()) return;
    if (!c->awoken_) {
        // Set before the call, so that a hook which leads back here does not run Awake twice.
        c->awoken_ = true;
        c->Awake();
    }
    RefreshEnabled(c);
}

// Compares the state the component should have with enableFired_, the last one it was told of, and
// calls a hook only when they differ. Repeated calls are therefore harmless, and OnEnable and
// OnDisable alternate.
void Scene::RefreshEnabled(Component* c) {
    if (c == c->gameObject()->transform_ || isDormant(c->gameObject())) return;
    bool wanted = c->awoken_ && c->isActiveAndEnabled();
    if (wanted && !c->enableFired_) {
        c->enableFired_ = true;
        c->OnEnable();
        // OnEnable may have switched the component off again, so its state is read anew before
        // Start is queued. startQueued_ keeps it from entering the queue twice when it is toggled
        // before Start runs.
        if (!c->started_ && !c->startQueued_ && c->isActiveAndEnabled()) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    } else if (!wanted && c->enableFired_ && !c->destroyRequested_) {
        // A component marked for removal does not get here; the removal pass sends its OnDisable,
        // using the same flag.
        c->enableFired_ = false;
        c->OnDisable();
    }
}

void Scene::RefreshActivation(GameObject* root) {
    if (isDormant(root)) return;
    std::vector<GameObject*> tree;
    // The tree is gathered before any hook runs, so hooks that change parents do not disturb this
    // walk.
    collectTree(root, tree);
    for (GameObject* go : tree) {
        if (go->destroyRequested_) continue;
        bool active = go->activeInHierarchy();
        // Snapshot: hooks may add components.
        std::vector<Component*> list;
        for (auto& c : go->components_)
            if (c.get() != go->transform_) list.push_back(c.get());
        for (Component* c : list) {
            if (active) awakeAndEnable(c);
            else {
                RefreshEnabled(c);
                StopRoutines(c);  // routines end when their object goes inactive
            }
        }
    }
}

// The mark goes on the topmost object, because UnloadSceneObjects looks only at roots. Marking a
// child thus keeps its whole tree.
void Scene::MarkSurviveLoad(GameObject* object) { object->transform()->root()->gameObject()->surviveLoad_ = true; }

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (GameObject* go : objectList_)
        if (!go->destroyRequested_ && !go->transform_->parent()) out.push_back(go);
    return out;
}

// A name with a slash is resolved as a path. Otherwise the first active match in creation order
// wins, and the first inactive one is returned only when no active object has that name.
GameObject* Scene::Find(std::string_view name) const {
    if (name.find('/') != std::string_view::npos) return ResolvePathNow(name);
    GameObject* inactive = nullptr;
    for (GameObject* go : objectList_) {
        if (go->destroyRequested_ || go->name_ != name) continue;
        if (go->activeInHierarchy()) return go;
        if (!inactive) inactive = go;
    }
    return inactive;
}

bool Scene::usable(const Component* c, bool includeInactive) const {
    const GameObject* go = c->gameObject();
    // Cached type matches may still hold components marked for removal or belonging to dormant
    // objects, so each lookup filters them here.
    if (c->destroyRequested_ || go->destroyRequested_ || go->dormant_) return false;
    return includeInactive || go->activeInHierarchy();
}

size_t Scene::liveObjectCount() const {
    size_t n = 0;
    for (GameObject* go : objectList_)
        if (!go->destroyRequested_) ++n;
    return n;
}

// ---- removal --------------------------------------------------------------------------

void Scene::RequestDestroy(Object* object, float delay) {
    if (!object || !object->isAlive()) return;
    if (delay > 0.0f) {
        // Holds the target's life record rather than the object, so the entry stays valid if the
        // object is removed earlier by other means. The due time is in game time.
        timedRemovals_.push_back({object->life(), static_cast<double>(Time::time) + delay});
        return;
    }
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> tree;
        collectTree(go, tree);
        // The whole tree is marked now, and its calls and routines are cancelled, although the
        // memory stays until ProcessRemovals. Only the root is queued, since destroyNow gathers
        // the tree again.
        for (GameObject* member : tree) {
            member->destroyRequested_ = true;
            member->markDead();
            for (auto& c : member->components_) {
                c->destroyRequested_ = true;
                c->markDead();
                CancelCalls(c.get(), nullptr);
                StopRoutines(c.get());
            }
        }
        pendingRemoval_.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (c == c->gameObject()->transform_) {
            Log::Warning("a Transform cannot be removed on its own; remove its object instead");
            return;
        }
        c->destroyRequested_ = true;
        c->markDead();
        CancelCalls(c, nullptr);
        StopRoutines(c);
        pendingRemoval_.push_back(c);
    }
    removalsDirty_ = true;
}

// Sends the closing hooks for a whole tree: OnDisable goes to every enabled component before the
// first OnDestroy, so no OnDestroy runs while a part of the tree still counts as enabled.
// Components that never awoke get no OnDestroy.
void Scene::destroyNow(GameObject* root) {
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    for (GameObject* go : tree)
        for (auto& c : go->components_) {
            if (c->enableFired_) {
                c->enableFired_ = false;
                c->OnDisable();
            }
        }
    for (GameObject* go : tree)
        for (auto& c : go->components_)
            if (c->awoken_ && c.get() != go->transform_) c->OnDestroy();
    // A parent that lives on must not keep a child pointer to an object about to be freed.
    root->transform_->detachFromParent();
}

void Scene::ProcessRemovals() {
    if (!removalsDirty_) return;
    // Closing hooks may request more removals. Those land in the emptied pendingRemoval_ and are
    // handled by another turn of this loop, before anything is freed.
    while (!pendingRemoval_.empty()) {
        std::vector<Object*> batch;
        batch.swap(pendingRemoval_);
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                destroyNow(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                if (c->enableFired_) {
                    c->enableFired_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) c->OnDestroy();
            }
        }
    }
    removalsDirty_ = false;
    auto deadComponent = [](Component* c) { return c->destroyRequested_; };
    // The raw pointer lists are purged while the components still exist, because the test reads a
    // flag inside each component.
    components_.erase(std::remove_if(components_.begin(), components_.end(), deadComponent), components_.end());
    // Makes the cached hook and type lists stale, so that their next use does not return pointers
    // to freed components.
    componentsChanged();
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), deadComponent), pendingStart_.end());
    for (GameObject* go : objectList_) {
        if (go->destroyRequested_) continue;
        auto& list = go->components_;
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& c) { return c->destroyRequested_; }),
                   list.end());
    }
    objectList_.erase(std::remove_if(objectList_.begin(), objectList_.end(),
                                     [](GameObject* go) { return go->destroyRequested_; }),
                      objectList_.end());
    removeStoppedRoutines();
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                 calls_.end());
    // Last, because this frees the objects along with their components; objectList_ above had to
    // read their flags first.
    owned_.erase(std::remove_if(owned_.begin(), owned_.end(), [](const auto& go) { return go->destroyRequested_; }),
                 owned_.end());
}

void Scene::UnloadSceneObjects() {
    for (GameObject* root : roots())
        if (!root->surviveLoad_) RequestDestroy(root, 0.0f);
    // Pending timed removals of survivors are kept, and only entries whose target is already dead
    // are dropped.
    timedRemovals_.erase(std::remove_if(timedRemovals_.begin(), timedRemovals_.end(),
                                        [](const TimedRemoval& r) { return !r.target->alive; }),
                         timedRemovals_.end());
    ProcessRemovals();
}

void Scene::Clear() {
    // Objects go first, so their closing hooks run while calls and routines can still be looked
    // up; whatever those hooks schedule is discarded below.
    for (GameObject* root : roots()) RequestDestroy(root, 0.0f);
    ProcessRemovals();
    timedRemovals_.clear();
    calls_.clear();
    for (auto& r : routines_) r->cancelled = true;
    removeStoppedRoutines();
    pendingStart_.clear();
}

// ---- frame phases ---------------------------------------------------------------------

void Scene::RunPendingStarts() {
    // A Start may create or enable other components. They are queued for a new batch and started
    // in this same call, so priority orders components within a batch but not across batches.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        batch.swap(pendingStart_);
        // Class priority orders the first runs as it orders the creation hooks.
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            const ComponentType* ta = a->type();
            const ComponentType* tb = b->type();
            return (ta ? ta->priority : 0) < (tb ? tb->priority : 0);
        });
        for (Component* c : batch) {
            // Cleared before the state check: a component that was switched off meanwhile is
            // skipped, yet can be queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// Checked at the moment of the call, since an earlier hook in the same phase may have disabled
// this component. One that has not had its Start is passed over.
void Scene::runHook(Component* c, void (Component::*hook)()) {
    if (c->started_ && c->isActiveAndEnabled()) (c->*hook)();
}

// Returns the cached list for one hook, refreshing it in two layers. The component list is made
// again when components come or go or when absentHookNotes() changes; the cheaper runnable list
// also when the hierarchy or an enabled flag changes. With components A, B, C and B disabled,
// runnable is {0, 2}.
Scene::HookList& Scene::withHook(Component::FrameHook hook) {
    const int slot = hook == Component::kFixedUpdateHook ? 0 : hook == Component::kUpdateHook ? 1 : hook == Component::kLateUpdateHook ? 2 : 3;
    HookList& entry = hookLists_[slot];
    bool made = false;
    if (entry.generation != componentsGeneration_ || entry.absentNotes != Component::absentHookNotes()) {
        auto components = std::make_shared<std::vector<Component*>>();
        for (Component* c : components_)
            if (!c->lacksHook(hook) && c != c->gameObject_->transform_) components->push_back(c);
        entry.components = std::move(components);
        entry.generation = componentsGeneration_;
        entry.absentNotes = Component::absentHookNotes();
        made = true;
    }
    // The runnable entries are positions in the component list, so a new component list forces a
    // new runnable list even when no activity has changed.
    if (made || entry.runnableHierarchy != GameObject::hierarchyGeneration_ ||
        entry.runnableEnabled != Component::enabledChanges()) {
        auto runnable = std::make_shared<std::vector<uint32_t>>();
        const std::vector<Component*>& all = *entry.components;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->isActiveAndEnabled()) runnable->push_back(static_cast<uint32_t>(i));
        entry.runnable = std::move(runnable);
        entry.runnableHierarchy = GameObject::hierarchyGeneration_;
        entry.runnableEnabled = Component::enabledChanges();
    }
    return entry;
}

// A component not active and enabled when the phase begins can only become so when the
// hierarchy or an enabled flag changes. Until some hook changes one, only the runnable ones
// are visited; from then on the rest of the phase's list is walked and checked one by one.
void Scene::runPhase(Component::FrameHook hook, void (Component::*method)()) {
    HookList& entry = withHook(hook);
    // Both lists are held by shared pointers for the whole phase, so a hook that causes withHook
    // to replace them does not pull them from under this loop.
    const std::shared_ptr<const std::vector<Component*>> all = entry.components;
    const std::shared_ptr<const std::vector<uint32_t>> runnable = entry.runnable;
    const uint64_t hierarchy = GameObject::hierarchyGeneration_;
    const uint64_t enabled = Component::enabledChanges();
    for (uint32_t index : *runnable) {
        runHook((*all)[index], method);
        if (GameObject::hierarchyGeneration_ != hierarchy || Component::enabledChanges() != enabled) {
            // Takes up the full list right after the current position, so nothing runs twice. With
            // five components and runnable {0, 3}, if the hook at 0 enables the one at 2, then 1
            // to 4 are each checked and both 2 and 3 run. One enabled at an earlier position waits
            // for the next phase.
            for (size_t i = index + 1; i < all->size(); ++i) runHook((*all)[i], method);
            return;
        }
    }
}

// Type tests run only when the component generation has moved since this type was last asked for.
// The result refers to the cached list itself, which a later request for the same type may refill,
// so callers should not hold on to it.
const std::vector<Component*>& Scene::componentsOfType(const std::type_info& type, bool (*isOfType)(Component*)) const {
    TypeMatches& entry = typeMatches_[std::type_index(type)];
    if (entry.generation != componentsGeneration_) {
        entry.components.clear();
        for (Component* c : components_)
            if (isOfType(c)) entry.components.push_back(c);
        entry.generation = componentsGeneration_;
    }
    return entry.components;
}

// Each phase walks the hook list it began with: hooks may add components (they run from the
// next phase on) and the list may be made again meanwhile.
void Scene::RunFixedUpdate() { runPhase(Component::kFixedUpdateHook, &Component::FixedUpdate); }

void Scene::RunUpdate() { runPhase(Component::kUpdateHook, &Component::Update); }

void Scene::RunLateUpdate() { runPhase(Component::kLateUpdateHook, &Component::LateUpdate); }

std::vector<Component*> Scene::GuiComponents() {
    const HookList& entry = withHook(Component::kGuiHook);
    std::vector<Component*> out;
    for (uint32_t index : *entry.runnable) {
        Component* c = (*entry.components)[index];
        if (c->started_ && c->isActiveAndEnabled()) out.push_back(c);
    }
    return out;
}

// The count is fixed at the start and elements are reached by index, because a hook may add
// components and make the vector reallocate. Those added during the walk are not visited.
template <class Hook>
void Scene::forEachAwake(bool requireActive, Hook&& hook) {
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->awoken_ && !c->destroyRequested_ && (!requireActive || c->isActiveAndEnabled())) hook(c);
    }
}

void Scene::RunApplicationPause(bool paused) {
    forEachAwake(true, [paused](Component* c) { c->OnApplicationPause(paused); });
}

void Scene::RunApplicationFocus(bool focused) {
    forEachAwake(true, [focused](Component* c) { c->OnApplicationFocus(focused); });
}

void Scene::RunApplicationQuit() {
    // Inactive and disabled components are told as well, provided they have awoken.
    forEachAwake(false, [](Component* c) { c->OnApplicationQuit(); });
}

// ---- delayed calls --------------------------------------------------------------------

void Scene::ScheduleCall(Component* owner, const std::string& name, float delay, float repeat,
                         std::function<void()> call) {
    if (!owner || !owner->isAlive()) return;
    DelayedCall d;
    d.owner = owner->life();
    d.component = owner;
    d.name = name;
    // A negative delay counts as 0. Even then the call does not run here but in a pass of
    // RunDelayedCallsAndRoutines.
    d.dueTime = static_cast<double>(Time::time) + std::max(delay, 0.0f);
    d.repeat = repeat;
    // The sequence number settles the order of calls due at the same time and identifies the entry
    // while calls_ changes.
    d.sequence = nextCallSequence_++;
    d.call = std::move(call);
    calls_.push_back(std::move(d));
}

// Only marks the entries, since this may be called from inside a running delayed call; they are
// erased later. A null name matches all of the owner's calls.
void Scene::CancelCalls(const Component* owner, const std::string* name) {
    for (auto& d : calls_)
        if (d.component == owner && (!name || d.name == *name)) d.cancelled = true;
}

bool Scene::HasCalls(const Component* owner, const std::string* name) const {
    for (const auto& d : calls_)
        if (!d.cancelled && d.component == owner && d.owner->alive && (!name || d.name == *name)) return true;
    return false;
}

void Scene::RunDelayedCallsAndRoutines() {
    const double now = Time::time;
    // Timed removals.
    for (size_t i = 0; i < timedRemovals_.size();) {
        if (timedRemovals_[i].dueTime <= now) {
            // The life record is copied out because erasing the entry destroys it. The index stays
            // put, as the next entry moves into this place.
            auto life = timedRemovals_[i].target;
            timedRemovals_.erase(timedRemovals_.begin() + static_cast<long>(i));
            if (life->alive && life->object) RequestDestroy(life->object, 0.0f);
        } else {
            ++i;
        }
    }
    // Due calls: due-time order, then scheduling order. Calls scheduled now wait for a later pass.
    std::vector<std::pair<double, uint64_t>> due;
    for (const auto& d : calls_)
        if (!d.cancelled && d.dueTime <= now) due.emplace_back(d.dueTime, d.sequence);
    std::sort(due.begin(), due.end());
    for (const auto& [dueTime, sequence] : due) {
        // Searched anew by sequence each time: an earlier call may have added entries, which can
        // reallocate calls_, or may have cancelled this one.
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const DelayedCall& d) { return d.sequence == sequence; });
        if (it == calls_.end() || it->cancelled) continue;
        if (!it->owner->alive) {
            it->cancelled = true;
            continue;
        }
        // What the call needs is copied first, because the call itself may schedule others and
        // leave `it` invalid.
        Component* component = it->component;
        std::string name = it->name;
        std::function<void()> call = it->call;
        // The next time counts from the due time, not from now, so a late frame does not shift the
        // rhythm. Due at 1.0 with repeat 0.5 and now at 1.7, it runs once and becomes due at 1.5,
        // which the next pass catches up. The lower bound makes a repeat of 0 advance too. A
        // one-time call is marked before it runs, so HasCalls no longer reports it from inside.
        if (it->repeat >= 0.0f) it->dueTime += std::max(it->repeat, 1e-4f);
        else it->cancelled = true;
        if (call) {
            call();
        } else {
            const ComponentType* type = component->type();
            const MethodInfo* method = type ? type->method(name) : nullptr;
            if (method) method->call(*component, Json::array());
            else Log::Warning("Invoke: no operation named \"" + name + "\" on " + component->name());
        }
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const DelayedCall& d) { return d.cancelled; }),
                 calls_.end());
    // Routines.
    const size_t count = routines_.size();
    // Routines started by a step are appended beyond the fixed count and so are not stepped in
    // this pass.
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<RoutineState> state = routines_[i];
        if (state->finished || state->cancelled) continue;
        if (!state->owner->alive) {
            state->cancelled = true;
            continue;
        }
        if (state->lastStepFrame == Time::frameCount) continue;
        state->lastStepFrame = Time::frameCount;
        // While this is set, removeStoppedRoutines leaves the entry alone; destroying a coroutine
        // frame that is still executing would be undefined behaviour.
        state->running = true;
        bool done = Routine::Step(state->handle);
        state->running = false;
        if (done) state->finished = true;
    }
    removeStoppedRoutines();
}

// ---- routines -------------------------------------------------------------------------

RoutineHandle Scene::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    // On refusal the coroutine is not leaked: `routine` still owns its frame and destroys it on
    // return.
    if (!owner || !owner->isAlive() || !owner->gameObject()->activeInHierarchy()) {
        Log::Warning("a routine cannot start on an inactive or removed object");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.release();
    state->owner = owner->life();
    state->ownerObject = owner->gameObject();
    // Listed before its first run, so the body can already be stopped through StopRoutines while
    // Begin executes it.
    routines_.push_back(state);
    state->lastStepFrame = Time::frameCount;
    state->running = true;
    if (Routine::Begin(state->handle)) state->finished = true;
    state->running = false;
    return RoutineHandle{state};
}

// Only marks the routine. One that stops itself runs on to its next suspension and is then not
// resumed again.
void Scene::StopRoutine(const RoutineHandle& handle) {
    if (handle.state) handle.state->cancelled = true;
}

void Scene::StopRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r->owner && r->owner->object == owner) r->cancelled = true;
}

void Scene::removeStoppedRoutines() {
    for (size_t i = 0; i < routines_.size();) {
        auto& r = routines_[i];
        if ((r->finished || r->cancelled) && !r->running) {
            if (r->handle) Routine::DestroyChain(r->handle);
            // A RoutineHandle elsewhere may still share this state, so it must not keep a handle
            // to the destroyed frame.
            r->handle = {};
            routines_.erase(routines_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace talon
