/*
 * Owns a scene's objects and systems and decides when behaviour hooks run. A new behaviour is
 * awoken and enabled at once, or when the outermost build ends; RunUpdates passes over it until
 * RunPendingStarts has started it. Destroy only marks and queues, or sets a timer, and
 * RunTimersAndDestruction later runs the hooks and frees the objects. Behaviours and roots sit in
 * ordered lists where a removed entry becomes a null, which walks must skip until the holes are
 * closed.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ordered_holes.h"
#include "engine/core/prefetch.h"

namespace eng {

Scene::Scene(std::string name) : m_name(std::move(name)) {}

Scene::~Scene() {
    // From here on Destroy returns at once, so hooks that call it cannot queue objects that are
    // about to be freed anyway.
    m_tearingDown = true;
    // Every behaviour hears OnDisable/OnDestroy, as when objects die one by one.
    for (Behaviour* b : m_behaviours) {
        if (!b) continue;
        DisableIfEnabled(b);
    }
    for (Behaviour* b : m_behaviours) {
        if (b && b->m_awoken) b->OnDestroy();
    }
    for (auto& go : m_objects)
        for (auto& c : go->m_components) c->OnDetaching();
    m_timers.clear();
    m_behaviours.clear();
    // Children before parents is not required: the tree holds raw pointers only.
    m_objects.clear();
    m_systems.clear();
}

// The object has no transform yet: InstallTransform must follow before anything uses
// go->transform().
GameObject* Scene::NewObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), nullptr));
    go->m_sceneIndex = m_objects.size();
    GameObject* raw = go.get();
    m_objects.push_back(std::move(go));
    return raw;
}

void Scene::InstallTransform(GameObject* go, std::unique_ptr<Transform> t, Transform* parent) {
    go->m_transform = std::move(t);
    Transform* tr = go->m_transform.get();
    if (parent) {
        tr->m_parent = parent;
        parent->m_children.push_back(tr);
    } else {
        tr->m_rootIndex = m_roots.size();
        m_roots.push_back(tr);
    }
    go->RefreshActiveInHierarchy();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    return CreateObjectWith<Transform>(std::move(name), parent);
}

void Scene::AddSystem(std::type_index type, std::unique_ptr<SceneSystem> sys) {
    m_systems.push_back({type, std::move(sys)});
    std::stable_sort(m_systems.begin(), m_systems.end(), [](const auto& a, const auto& b) {
        return a.system->Phase() < b.system->Phase();
    });
}

void Scene::BeginBuild() {
    ++m_buildDepth;
}

void Scene::EndBuild() {
    assert(m_buildDepth > 0);
    if (m_buildDepth <= 0) return;
    // Builds nest and only the outermost end flushes: after two BeginBuild calls the first
    // EndBuild takes the depth from 2 to 1 and runs nothing, the second reaches 0.
    if (--m_buildDepth == 0) FlushBuild();
}

void Scene::OnComponentAttached(Component* c) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) return;
    b->m_updateSlot = static_cast<uint32_t>(m_behaviours.size());
    m_behaviours.push_back(b);
    m_pendingStarts.emplace_back(b);
    if (m_buildDepth > 0) {
        m_pendingAttach.push_back(c);
        return;
    }
    AwakeBehaviour(b);
    EnableIfActive(b);
}

void Scene::FlushBuild() {
    // Every Awake of the build first, then every OnEnable, so enable hooks
    // can rely on what the Awakes published.
    std::vector<Ref<Behaviour>> built;
    // Copied into checked handles, so a behaviour freed by an earlier hook resolves to null. The
    // list is cleared before any hook runs, as a build opened inside one fills it again.
    built.reserve(m_pendingAttach.size());
    for (Component* c : m_pendingAttach) built.emplace_back(static_cast<Behaviour*>(c));
    m_pendingAttach.clear();
    for (auto& r : built)
        if (Behaviour* b = r.Get()) AwakeBehaviour(b);
    for (auto& r : built)
        if (Behaviour* b = r.Get()) EnableIfActive(b);
}

// Awake does not depend on the active state and runs at most once; the flag is set first so that a
// nested call returns.
void Scene::AwakeBehaviour(Behaviour* b) {
    if (b->m_awoken) return;
    b->m_awoken = true;
    b->Awake();
}

// OnEnable cannot run twice without an OnDisable between. The flag is set before the call, so a
// behaviour that disables itself inside OnEnable still gets its OnDisable.
void Scene::EnableIfActive(Behaviour* b) {
    if (!b->m_awoken || b->m_enabledCalled || !b->isActiveAndEnabled()) return;
    if (b->gameObject()->IsDestroying()) return;
    b->m_enabledCalled = true;
    b->OnEnable();
}

void Scene::DisableIfEnabled(Behaviour* b) {
    if (!b->m_enabledCalled) return;
    b->m_enabledCalled = false;
    b->OnDisable();
}

void Scene::OnBehaviourEnabledChanged(Behaviour* b) {
    // A behaviour still waiting for its Awake is left to FlushBuild, which reads the enabled state
    // as it stands when the build ends.
    if (m_buildDepth > 0 && !b->m_awoken) return;
    if (b->isActiveAndEnabled())
        EnableIfActive(b);
    else
        DisableIfEnabled(b);
}

// After SetActive the refresh finds nothing left to change. wasActive must be the flag from before
// the change, as hooks run only when the two differ.
void Scene::OnActiveChanged(GameObject* go, bool wasActive) {
    go->RefreshActiveInHierarchy();
    bool now = go->activeInHierarchy();
    if (now != wasActive) PropagateActive(go, now, true);
}

void Scene::OnReparented(GameObject* go, bool wasActive) {
    Transform* t = go->transform();
    // Does nothing if the transform was not a root, so no test is needed.
    RemoveRoot(t);
    if (!t->parent()) {
        t->m_rootIndex = m_roots.size();
        m_roots.push_back(t);
    }
    OnActiveChanged(go, wasActive);
}

void Scene::RemoveRoot(Transform* t) {
    // By stored index: a scene with thousands of roots losing a few every
    // frame must not search the list for each.
    const size_t i = t->m_rootIndex;
    // The stored index may be stale once t has left the list, so the entry must still be t.
    // Leaving a null keeps the other roots' indexes valid.
    if (i < m_roots.size() && m_roots[i] == t) {
        m_roots[i] = nullptr;
        ++m_rootHoles;
    }
}

void Scene::CloseRootHoles() const {
    if (m_rootHoles == 0) return;
    m_rootHoles = 0;
    CloseHoles(
        m_roots, [](const Transform* r) { return r != nullptr; },
        [](Transform* r, size_t i) { r->m_rootIndex = i; });
}

const std::vector<Transform*>& Scene::roots() const {
    CloseRootHoles();
    return m_roots;
}

// The first object is exempt from the own-flag test: after SetActive(false) its own flag is off,
// yet its behaviours still need OnDisable.
void Scene::PropagateActive(GameObject* go, bool active, bool isRoot) {
    // Only descendants whose own flag is set follow their ancestor's change.
    if (!isRoot && !go->m_activeSelf) return;
    // Copy: hooks may add components or children.
    std::vector<Component*> comps;
    for (auto& c : go->m_components) comps.push_back(c.get());
    for (Component* c : comps) {
        c->OnActiveInHierarchyChanged(active);
        if (auto* b = dynamic_cast<Behaviour*>(c)) {
            if (active)
                EnableIfActive(b);
            else
                DisableIfEnabled(b);
        }
    }
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* k : kids) PropagateActive(k->gameObject(), active, false);
}

void Scene::Destroy(GameObject* go, float delaySec) {
    if (!go || go->m_scene != this || m_tearingDown) return;
    if (delaySec > 0.f) {
        // An empty function marks this timer as a delayed destroy. The handle resolves to null if
        // the object dies before the delay is over.
        m_timers.push_back({delaySec, nullptr, {}, false, Ref<GameObject>(go), m_timerOrder++});
        return;
    }
    if (go->m_destroying) return;
    // The whole subtree is marked at once, so IsDestroying is true right away, but only the top
    // object is queued, since DestroyNow takes its children with it.
    std::function<void(GameObject*)> mark = [&](GameObject* g) {
        g->m_destroying = true;
        for (Transform* k : g->transform()->children()) mark(k->gameObject());
    };
    mark(go);
    m_destroyQueue.emplace_back(go);
}

void Scene::Invoke(float delaySec, std::function<void()> fn, Ref<Object> owner) {
    // A null handle alone could not tell a timer without an owner from one whose owner has died;
    // only the latter is dropped.
    bool hasOwner = owner.Get() != nullptr;
    m_timers.push_back({delaySec, std::move(fn), owner, hasOwner, {}, m_timerOrder++});
}

void Scene::RunPendingStarts() {
    // Index loop: a Start may create objects whose Start must also run
    // before their first Update.
    for (size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Behaviour* b = m_pendingStarts[i].Get();
        // Inactive or not yet awoken behaviours stay in the list and are tried again on the next
        // call.
        if (!b || b->m_started || !b->m_awoken || !b->isActiveAndEnabled()) continue;
        b->m_started = true;
        b->Start();
    }
    std::erase_if(m_pendingStarts, [](const Ref<Behaviour>& r) {
        Behaviour* b = r.Get();
        return !b || b->m_started;
    });
}

void Scene::RunUpdates() {
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i].system->BeforeUpdates();
    // Behaviours created during this loop wait for the next frame's Start.
    size_t n = m_behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        // The behaviour two steps ahead, then, once it has arrived, what
        // most Updates read besides: its transform, and the components and
        // handles of its object, made just before it and so lying just
        // before it in the arena and in the handle table.
        if (i + 2 * kPrefetchAhead < n) Prefetch(m_behaviours[i + 2 * kPrefetchAhead]);
        // With kPrefetchAhead at 16, step 0 asks for entry 32 itself and step 16 for what that
        // entry points to. Destroyed behaviours are null in this list, so a non-null entry may be
        // read.
        if (i + kPrefetchAhead < n)
            if (const Behaviour* a = m_behaviours[i + kPrefetchAhead]) {
                Prefetch(a->transform(), 2);
                Prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(a) - 64));
                Prefetch(detail::HandleSlotOf(a->HandleSlot()));
            }
        Behaviour* b = m_behaviours[i];
        if (b && b->m_started && b->isActiveAndEnabled()) b->Update();
    }
}

void Scene::StepSystems(float dt) {
    for (size_t i = 0; i < m_systems.size(); ++i) m_systems[i].system->Step(dt);
}

void Scene::RunTimersAndDestruction(float dt) {
    if (!m_timers.empty()) {
        // Timers added by callbacks start counting next frame.
        std::vector<Timer> due;
        // Every timer loses dt, and those at zero or below are due. The partition keeps their
        // order, so due timers run as added: with dt 0.5, a 0.3 timer added before a 0.1 one runs
        // first.
        for (auto& t : m_timers) t.remainingSec -= dt;
        auto split = std::stable_partition(m_timers.begin(), m_timers.end(),
                                           [](const Timer& t) { return t.remainingSec > 0.f; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(m_timers.end()));
        m_timers.erase(split, m_timers.end());
        for (auto& t : due) {
            if (t.fn) {
                if (t.hasOwner && !t.owner.Get()) continue;
                t.fn();
            } else if (GameObject* g = t.destroyTarget.Get()) {
                Destroy(g);
            }
        }
    }
    // OnDestroy hooks may destroy more objects; bounded so a loop cannot hang.
    for (int round = 0; round < 64 && !m_destroyQueue.empty(); ++round) {
        // Swapping leaves m_destroyQueue empty for hooks to fill; their objects go in the next
        // round. A queued object already freed along with its parent resolves to null here.
        std::vector<Ref<GameObject>> queue;
        queue.swap(m_destroyQueue);
        for (auto& r : queue)
            if (GameObject* g = r.Get()) DestroyNow(g);
    }
    if (!m_destroyQueue.empty())
        Log::Error("scene {}: destruction did not settle; objects kept for next frame", m_name);
    // Now that nothing walks them, the lists' holes are closed when due.
    if (HolesDue(m_rootHoles, m_roots.size())) CloseRootHoles();
    if (HolesDue(m_behaviourHoles, m_behaviours.size())) {
        m_behaviourHoles = 0;
        CloseHoles(
            m_behaviours, [](const Behaviour* b) { return b != nullptr; },
            [](Behaviour* b, size_t i) { b->m_updateSlot = static_cast<uint32_t>(i); });
    }
}

// Hooks run while the object is still whole, then its components detach, then it leaves the tree.
// The final pop frees it, so go must not be used after that.
void Scene::DestroyNow(GameObject* go) {
    // Children first, so a parent's OnDestroy sees its children already gone.
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* k : kids) DestroyNow(k->gameObject());

    for (auto& c : go->m_components) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            DisableIfEnabled(b);
            if (b->m_awoken) b->OnDestroy();
            // The entry must be blanked before the object is freed, or RunUpdates would follow a
            // dead pointer.
            if (b->m_updateSlot < m_behaviours.size() && m_behaviours[b->m_updateSlot] == b) {
                m_behaviours[b->m_updateSlot] = nullptr;
                ++m_behaviourHoles;
            }
        }
    }
    for (auto& c : go->m_components) c->OnDetaching();
    Transform* t = go->transform();
    if (Transform* p = t->parent()) {
        auto& sib = p->m_children;
        sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
    } else {
        RemoveRoot(t);
    }
    // Swap-remove from the object list.
    size_t idx = go->m_sceneIndex;
    assert(idx < m_objects.size() && m_objects[idx].get() == go);
    // Removing index 1 of 4 swaps entry 3 into place 1 and updates its stored index; the pop then
    // frees go at the back.
    if (idx != m_objects.size() - 1) {
        std::swap(m_objects[idx], m_objects.back());
        m_objects[idx]->m_sceneIndex = idx;
    }
    m_objects.pop_back();
}

namespace {
// Depth first, parents before children. Unless includeInactive is set, an object whose own flag is
// off hides its whole subtree.
GameObject* FindInTree(Transform* t, std::string_view name, bool includeInactive) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeSelf()) return nullptr;
    if (go->name == name) return go;
    for (Transform* k : t->children())
        if (GameObject* f = FindInTree(k, name, includeInactive)) return f;
    return nullptr;
}

// Whether `t` and its ancestors end with the names of `parts` (last part
// for `t` itself).
bool MatchesFromEnd(const Transform* t, const std::vector<std::string_view>& parts) {
    // For parts {a, b}, t must be named b and its parent a; ancestors above that are not looked
    // at.
    for (size_t i = parts.size(); i-- > 0;) {
        if (!t || t->gameObject()->name != parts[i]) return false;
        t = t->parent();
    }
    return true;
}

GameObject* FindBySuffix(Transform* t, const std::vector<std::string_view>& parts,
                         bool includeInactive) {
    GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeSelf()) return nullptr;
    if (MatchesFromEnd(t, parts)) return go;
    for (Transform* k : t->children())
        if (GameObject* f = FindBySuffix(k, parts, includeInactive)) return f;
    return nullptr;
}

GameObject* FindImpl(const std::vector<Transform*>& roots, std::string_view path,
                     bool includeInactive) {
    if (path.find('/') != std::string_view::npos) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        for (Transform* r : roots) {
            if (!r || r->gameObject()->name != head) continue;
            Transform* t = r->Find(path.substr(slash + 1));
            if (t && (includeInactive || t->gameObject()->activeInHierarchy()))
                return t->gameObject();
        }
        // Not a path from a root: match it from its end ("coin1/CoinEffct(Clone)"),
        // the first such object in tree order.
        std::vector<std::string_view> parts;
        // "a/b" gives a and b: start goes 0, 2, then 4, past the size of 3. A trailing slash gives
        // an empty last part, since start may equal the size.
        for (size_t start = 0; start <= path.size();) {
            size_t end = path.find('/', start);
            if (end == std::string_view::npos) end = path.size();
            parts.push_back(path.substr(start, end - start));
            start = end + 1;
        }
        for (Transform* r : roots)
            if (r)
                if (GameObject* f = FindBySuffix(r, parts, includeInactive)) return f;
        return nullptr;
    }
    for (Transform* r : roots)
        if (r)
            if (GameObject* f = FindInTree(r, path, includeInactive)) return f;
    return nullptr;
}

// Children are read after fn has run, so ones it adds are visited too. fn must not free objects,
// as the copies hold raw pointers.
void Walk(Transform* t, const std::function<void(GameObject*)>& fn) {
    fn(t->gameObject());
    std::vector<Transform*> kids = t->children();
    for (Transform* k : kids) Walk(k, fn);
}
}  // namespace

GameObject* Scene::Find(std::string_view p) const {
    // The list is passed with its holes, so a search never moves entries; FindImpl skips the
    // nulls.
    return FindImpl(m_roots, p, false);
}
GameObject* Scene::FindIncludingInactive(std::string_view p) const {
    return FindImpl(m_roots, p, true);
}

void Scene::ForEachObject(const std::function<void(GameObject*)>& fn) const {
    std::vector<Transform*> roots = m_roots;
    for (Transform* r : roots)
        if (r) Walk(r, fn);
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* g) {
        // The walk cannot stop early, so the test on found keeps the first match in tree order.
        // Objects marked by Destroy stay in the tree until freed, hence the last test.
        if (!found && g->tag == tag && g->activeInHierarchy() && !g->IsDestroying()) found = g;
    });
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject* g) {
        if (g->tag == tag && g->activeInHierarchy() && !g->IsDestroying()) out.push_back(g);
    });
    return out;
}

}  // namespace eng
