#include "engine/prefs/prefs.h"

#include <exception>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/prefs_store.h"

namespace eng::Prefs {
namespace {

// Deliberately never destroyed: a static destructor would run after the log is gone, and the
// app closes the store itself on quit.
PrefsStore& Current() {
    static PrefsStore* store = new PrefsStore();
    return *store;
}

// Set by an OpenFile() that found no file to use, until someone has told the player.
bool& UnsavedNotice() {
    static bool pending = false;
    return pending;
}

std::function<void()>& OnFileWritten() {
    static auto* hook = new std::function<void()>();
    return *hook;
}

void NotifyFileWritten() {
    if (Current().IsFile() && OnFileWritten()) OnFileWritten()();
}

// The store reports its own problems; this only stops an exception (out of memory, a library
// surprise) from unwinding into game code, which has no use for it.
template <class F, class R = std::invoke_result_t<F>>
R Guarded(const char* what, F&& f, R fallback = R()) {
    try {
        return std::forward<F>(f)();
    } catch (const std::exception& e) {
        Log::Error("prefs: {} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("prefs: {} failed", what);
    }
    return fallback;
}

template <class F>
void GuardedVoid(const char* what, F&& f) {
    try {
        std::forward<F>(f)();
    } catch (const std::exception& e) {
        Log::Error("prefs: {} failed: {}", what, e.what());
    } catch (...) {
        Log::Error("prefs: {} failed", what);
    }
}

}  // namespace

PrefsStore& Store() {
    return Current();
}

bool OpenFile(const std::string& dir) {
    bool ok = Guarded(
        "OpenFile", [&] { return Current().OpenFile(dir); }, false);
    // Whatever went wrong, leave a working store behind for the game to write into.
    if (!ok && Current().IsFile()) GuardedVoid("UseMemory", [] { Current().UseMemory(); });
    UnsavedNotice() = !ok;
    return ok;
}

bool TakeUnsavedNotice() {
    const bool pending = UnsavedNotice();
    UnsavedNotice() = false;
    return pending;
}

void UseMemory() {
    UnsavedNotice() = false;
    GuardedVoid("UseMemory", [] { Current().UseMemory(); });
}
void Close() {
    GuardedVoid("Close", [] { Current().Close(); });
}

int GetInt(const std::string& key, int def) {
    return Guarded(
        "GetInt", [&] { return Current().GetInt(key, def); }, def);
}
float GetFloat(const std::string& key, float def) {
    return Guarded(
        "GetFloat", [&] { return Current().GetFloat(key, def); }, def);
}
std::string GetString(const std::string& key, const std::string& def) {
    return Guarded(
        "GetString", [&] { return Current().GetString(key, def); }, def);
}

void SetInt(const std::string& key, int value) {
    GuardedVoid("SetInt", [&] { Current().SetInt(key, value); });
}
void SetFloat(const std::string& key, float value) {
    GuardedVoid("SetFloat", [&] { Current().SetFloat(key, value); });
}
void SetString(const std::string& key, const std::string& value) {
    GuardedVoid("SetString", [&] { Current().SetString(key, value); });
}

bool HasKey(const std::string& key) {
    return Guarded(
        "HasKey", [&] { return Current().HasKey(key); }, false);
}
void DeleteKey(const std::string& key) {
    GuardedVoid("DeleteKey", [&] { Current().DeleteKey(key); });
}
void DeleteAll() {
    GuardedVoid("DeleteAll", [] { Current().DeleteAll(); });
}

void Commit() {
    GuardedVoid("Commit", [] {
        const bool pending = Current().HasPendingChanges();
        Current().Commit();
        if (pending && !Current().HasPendingChanges()) NotifyFileWritten();
    });
}
void SetStorageFullHandler(std::function<bool()> handler) {
    Current().SetStorageFullHandler(std::move(handler));
}
void Checkpoint() {
    GuardedVoid("Checkpoint", [] {
        Current().Checkpoint();
        NotifyFileWritten();
    });
}
void Backup() {
    GuardedVoid("Backup", [] {
        Current().Backup();
        NotifyFileWritten();
    });
}

void SetOnFileWritten(std::function<void()> hook) {
    OnFileWritten() = std::move(hook);
}

std::string LastRecoveryReport() {
    return Guarded(
        "LastRecoveryReport", [] { return Current().LastRecoveryReport(); }, std::string());
}

}  // namespace eng::Prefs
