#include "engine/core/scene_manager.h"

#include "engine/core/log.h"

namespace eng {

SceneManager& SceneManager::Get() {
    static SceneManager m;
    return m;
}

void SceneManager::Register(SceneDef def) {
    for (auto& d : m_defs)
        if (d.name == def.name) {
            d = std::move(def);
            return;
        }
    m_defs.push_back(std::move(def));
}

bool SceneManager::Has(const std::string& name) const {
    return FindDef(name) != nullptr;
}

std::vector<std::string> SceneManager::Names() const {
    std::vector<std::string> out;
    for (auto& d : m_defs) out.push_back(d.name);
    return out;
}

const SceneDef* SceneManager::FindDef(const std::string& name) const {
    for (auto& d : m_defs)
        if (d.name == name) return &d;
    return nullptr;
}

void SceneManager::LoadScene(const std::string& name) {
    const SceneDef* def = FindDef(name);
    if (!def) {
        Log::Error("scene not found: \"{}\"", name);
        return;
    }
    if (m_inFrame) {
        m_pending = name;
        return;
    }
    SwitchTo(*def);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!FindDef(name)) {
        Log::Error("scene not found: \"{}\"", name);
        return nullptr;
    }
    m_async = std::make_shared<AsyncOperation>();
    m_async->m_scene = name;
    return m_async;
}

void SceneManager::EndFrame() {
    m_inFrame = false;
    if (m_async && !m_async->m_done) {
        AsyncOperation& op = *m_async;
        const SceneDef* def = FindDef(op.m_scene);
        if (!op.m_planned && def) {
            op.m_planned = true;
            if (def->plan) def->plan(op.m_plan);
            // The new scene is built beside the running one; its hooks wait
            // until it activates.
            op.m_building = std::make_unique<Scene>(def->name);
            op.m_building->BeginBuild();
        }
        size_t total = op.m_plan.steps.size();
        for (int i = 0; i < m_stepsPerFrame && op.m_nextStep < total; ++i)
            op.m_plan.steps[op.m_nextStep++](*op.m_building);
        // A held-back load that has finished its work reports 0.9, exactly:
        // 0.9f * n / n rounds below 0.9f for some n (3, 6, 9, 12, 18, ...),
        // and a loading bar waiting for 0.9 would then never complete.
        op.m_progress = op.m_nextStep >= total
                            ? 0.9f
                            : 0.9f * static_cast<float>(op.m_nextStep) / static_cast<float>(total);
        if (op.m_nextStep >= total && op.allowSceneActivation && m_pending.empty() && def) {
            auto keep = m_async;
            keep->m_progress = 1.f;
            keep->m_done = true;
            m_async.reset();
            Activate(std::move(keep->m_building), *def);
            return;
        }
    }
    if (!m_pending.empty()) {
        std::string name;
        name.swap(m_pending);
        if (const SceneDef* def = FindDef(name)) SwitchTo(*def);
    }
}

void SceneManager::SwitchTo(const SceneDef& def) {
    auto scene = std::make_unique<Scene>(def.name);
    scene->BeginBuild();
    if (def.plan) {
        LoadPlan plan;
        def.plan(plan);
        for (auto& step : plan.steps) step(*scene);
    }
    Activate(std::move(scene), def);
}

void SceneManager::Activate(std::unique_ptr<Scene> scene, const SceneDef& def) {
    // The old scene dies completely (OnDestroy, singletons cleared) before
    // the new one's hooks run, as the game's managers expect.
    m_active.reset();
    // A background load started by the old scene does not outlive it.
    if (m_async && m_async->m_scene != def.name) m_async.reset();
    m_active = std::move(scene);
    if (def.build) def.build(*m_active);
    m_active->EndBuild();
    // One line per switch, so a run's log tells which screens it went through.
    Log::Info("scene \"{}\" active", def.name);
    if (m_onChanged) m_onChanged(*m_active);
}

void SceneManager::UnloadAll() {
    m_active.reset();
    m_async.reset();
    m_pending.clear();
}

void SceneManager::ClearRegistry() {
    UnloadAll();
    m_defs.clear();
}

}  // namespace eng
