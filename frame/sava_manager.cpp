#include "frame/sava_manager.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <type_traits>

#include <fmt/format.h>

#include "engine/app/frame_pacer.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/prefs/prefs_store.h"
#include "frame/lifetime_stats.h"
#include "frame/save_data.h"

using namespace eng;

Ref<SavaManager> SavaManager::_instance;

namespace {

using IdKnown = std::function<bool(SavedIds, int)>;

// The value a stored number is brought to, or nullopt when it may stay. A
// float that is not finite is damage, not an extreme: it takes the load
// default rather than the nearer end of the range.
std::optional<double> Repaired(const SavedField& f, double v, const IdKnown& idKnown) {
    const SavedRange& r = f.range;
    if (!std::isfinite(v)) return f.loadDefault;
    if (v < r.lo) return r.lo;
    if (v > r.hi) return r.hi;
    // ID 1 is the empty item of every table and always known.
    if (r.ids != SavedIds::None && v != 1 && idKnown && !idKnown(r.ids, static_cast<int>(v)))
        return 1.;
    return std::nullopt;
}

const char* RangeText(const SavedField& f) {
    if (f.range.ids != SavedIds::None) return "not an item of its table";
    return "outside what the game produces";
}

void LogRepair(const SavedField& f, const std::string& was, const std::string& now) {
    Log::Warn("SavaManager: saved \"{}\" was {} ({}); loaded as {}", f.key, was, RangeText(f), now);
}

template <class T>
void SetAndStore(T& field, const T& value, const SavedField* f, const char* what) {
    field = value;
    if (!f) {
        assert(false && "SavaManager::Write: not a SaveData field");
        Log::Error("SavaManager: Write of a {} that is not a saved field; nothing stored", what);
        return;
    }
    if constexpr (std::is_same_v<T, int>)
        Prefs::SetInt(f->key, value);
    else if constexpr (std::is_same_v<T, float>)
        Prefs::SetFloat(f->key, value);
    else if constexpr (std::is_same_v<T, bool>)
        Prefs::SetInt(f->key, value ? 1 : 0);
    else
        Prefs::SetString(f->key, value);
    SavaManager::changed.Emit(*f);
}

// A key of the table written by key: through its field when the kinds agree
// (an int stands for a bool, as the store keeps bools), else refused.
template <class T>
bool WriteByKey(const std::string& key, const T& value) {
    const SavedField* f = saved::FindKey(key);
    if (!f) return false;
    if (auto* p = std::get_if<T*>(&f->field)) {
        SavaManager::Write(**p, value);
    } else if constexpr (std::is_same_v<T, int>) {
        if (auto* b = std::get_if<bool*>(&f->field))
            SavaManager::Write(**b, value != 0);
        else
            Log::Error("SavaManager: \"{}\" is not an int key; {} not stored", key, value);
    } else {
        Log::Error("SavaManager: \"{}\" holds another kind of value; not stored", key);
    }
    return true;
}

// Reads one field's key with its default, then repairs what is out of range.
void Load(const SavedField& f, const IdKnown& idKnown) {
    switch (f.kind()) {
        case SavedKind::Int: {
            int& field = *std::get<int*>(f.field);
            field = SavaManager::GetIntSaveData(f.key, static_cast<int>(f.loadDefault));
            if (auto fixed = Repaired(f, field, idKnown)) {
                LogRepair(f, std::to_string(field), std::to_string(static_cast<int>(*fixed)));
                SavaManager::Write(field, static_cast<int>(*fixed));
            }
            break;
        }
        case SavedKind::Float: {
            float& field = *std::get<float*>(f.field);
            field = SavaManager::GetFloatSaveData(f.key, static_cast<float>(f.loadDefault));
            if (auto fixed = Repaired(f, field, idKnown)) {
                LogRepair(f, fmt::format("{}", field), fmt::format("{}", float(*fixed)));
                SavaManager::Write(field, static_cast<float>(*fixed));
            }
            break;
        }
        case SavedKind::Bool:
            *std::get<bool*>(f.field) = SavaManager::GetBoolSaveData(f.key, f.loadDefault != 0);
            break;
        case SavedKind::String:
            *std::get<std::string*>(f.field) = SavaManager::GetStringSaveData(f.key);
            break;
    }
}

}  // namespace

void SavaManager::Awake() {
    _instance = this;
    // Loaded here rather than in Start: the rest of the scene reads SaveData in
    // its own OnEnable/Start, and every Awake of a build runs before those.
    Init();
    stats::Connect();
    stats::OnLoaded();
}

void SavaManager::Start() {
    // Taken only when someone can show it; a scene without the hook leaves it
    // for the next main scene.
    if (tipHook && eng::Prefs::TakeUnsavedNotice()) tipHook(kUnsavedTip, kUnsavedTipSec);
}

void SavaManager::Init() {
    for (const SavedField& f : saved::Fields()) Load(f, idKnown);
    // Battery saving is the app's frame pacing, not a rule: hand it over.
    eng::SetBatteryMode(SaveData::Battery);
}

void SavaManager::Reload(const SavedField& f) {
    Load(f, nullptr);
}

void SavaManager::Write(int& field, int value) {
    SetAndStore(field, value, saved::FindField(&field), "int");
}
void SavaManager::Write(float& field, float value) {
    SetAndStore(field, value, saved::FindField(&field), "float");
}
void SavaManager::Write(bool& field, bool value) {
    SetAndStore(field, value, saved::FindField(&field), "bool");
}
void SavaManager::Write(std::string& field, const std::string& value) {
    SetAndStore(field, value, saved::FindField(&field), "string");
}

int SavaManager::GetIntSaveData(const std::string& tagName, int defValue) {
    return Prefs::GetInt(tagName, defValue);
}

float SavaManager::GetFloatSaveData(const std::string& tagName, float defValue) {
    return Prefs::GetFloat(tagName, defValue);
}

bool SavaManager::GetBoolSaveData(const std::string& tagName, bool defValue) {
    return Prefs::GetInt(tagName, defValue ? 1 : 0) != 0;
}

std::string SavaManager::GetStringSaveData(const std::string& tagName) {
    return Prefs::GetString(tagName, "");
}

void SavaManager::SetSaveData(const std::string& tagName, int value) {
    if (!WriteByKey(tagName, value)) Prefs::SetInt(tagName, value);
}

void SavaManager::SetSaveData(const std::string& tagName, float value) {
    if (!WriteByKey(tagName, value)) Prefs::SetFloat(tagName, value);
}

void SavaManager::SetSaveData(const std::string& tagName, const std::string& value) {
    if (!WriteByKey(tagName, value)) Prefs::SetString(tagName, value);
}

void SavaManager::SetSaveData(const std::string& tagName, const char* value) {
    SetSaveData(tagName, std::string(value ? value : ""));
}

void SavaManager::SetSaveData(const std::string& tagName, bool value) {
    if (!WriteByKey(tagName, value)) Prefs::SetInt(tagName, value ? 1 : 0);
}

void SavaManager::ManualArchive() {
    // Rewrites values that are already stored on every change; the button is
    // the player's reassurance, so the order is the fixed one.
    for (int* field : {&SaveData::Level, &SaveData::Coin, &SaveData::Diamond, &SaveData::SoulStone,
                       &SaveData::HpRestore})
        Write(*field, *field);
    if (tipHook)
        tipHook(kManualArchiveTip, kManualArchiveTipSec);
    else
        Log::Info("SavaManager: no tip hook wired; tip: {}", kManualArchiveTip);
}

namespace {
void PutRows(PrefsStore& store, const savecode::Rows& rows) {
    store.DeleteAll();
    for (const auto& [key, value] : rows) {
        if (const int* i = std::get_if<int>(&value))
            store.SetInt(key, *i);
        else if (const float* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
}
}  // namespace

bool SavaManager::ReplaceStore(const savecode::Rows& rows) {
    PrefsStore& store = Prefs::Store();
    if (!store.Backup()) {
        Log::Error("SavaManager: the save was not replaced: its backup could not be written");
        return false;
    }
    const savecode::Rows before = store.Entries();
    PutRows(store, rows);
    if (store.Commit()) return true;
    // Nothing reached the file; put the old rows back in memory too.
    PutRows(store, before);
    store.Commit();
    Log::Error("SavaManager: the save was not replaced: the store could not be written");
    return false;
}
