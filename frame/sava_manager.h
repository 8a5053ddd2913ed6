#pragma once
// The main scene's keeper of the saved state: loads every saved value into
// SaveData when the scene is built (bringing edited or damaged values back
// into the range the rules produce), offers typed reads on the store, is the
// one writer of saved values, and saves the main progress on the player's
// request. The fields, keys, defaults and ranges come from one table
// (frame/saved_fields.h).
//
// Writes go to the store at once; the engine commits them at the end of the
// frame. Nothing here commits or caches, and of storage errors only one is
// told (a tip, once: the store could not be opened, so nothing is saved); a
// missing or unreadable key gives its default.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "frame/save_code.h"
#include "frame/saved_fields.h"

class SavaManager : public eng::Behaviour {
public:
    static eng::Ref<SavaManager> _instance;

    /// Shows a tip on screen (text, seconds). The scene builder wires it to
    /// GameManager::_instance->TipShow(text, seconds); unwired, ManualArchive
    /// logs its tip at info level instead.
    std::function<void(const std::string&, float)> tipHook;

    /// Whether `id` names a record of the table `ids` (ID 1, the empty item,
    /// always does). The scene builder wires it to the loaded tables; unwired,
    /// Init keeps any id of 1 or more.
    std::function<bool(SavedIds ids, int id)> idKnown;

    /// Emitted after every write of a saved field, with the field's entry;
    /// whoever shows a saved value connects here instead of being told.
    static inline eng::Signal<const SavedField&> changed;

    /// The tip shown once when the store could not be opened (a folder that
    /// cannot be written, a full disk): the game plays on, saving nothing.
    static constexpr const char* kUnsavedTip = "无法存档，本次进度不会保存";
    static constexpr float kUnsavedTipSec = 5.f;

    /// The tip ManualArchive shows, and for how long.
    static constexpr const char* kManualArchiveTip = "手动存档成功";
    static constexpr float kManualArchiveTipSec = 1.5f;

    /// Publishes `_instance` and loads the saved state (Init). Every Awake of a
    /// scene runs before any OnEnable or Start, so all of them see it loaded.
    void Awake() override;
    /// Tells the player through tipHook, once, when the store could not be
    /// opened and nothing of this session will be saved.
    void Start() override;

    /// Loads every key of SaveData from the store into its field; a missing key
    /// loads its default. A stored value outside what the rules produce (a
    /// level of 0, a timer at infinity, an unknown item id ...) is brought
    /// into range, written back, and named in one warning line per key.
    /// "SignNum" and "lastDay" belong to the sign-in panel and are not loaded.
    void Init();

    /// Loads one saved field from the store, as Init does (ids unchecked).
    static void Reload(const SavedField& f);

    /// The one writer of saved values: sets the SaveData field and writes its
    /// key at once, then emits `changed`. `field` must be a SaveData field
    /// (asserts in debug; in release it is set and an error is logged).
    static void Write(int& field, int value);
    /// As Write(int&, int), for the other kinds of field.
    static void Write(float& field, float value);
    /// See above.
    static void Write(bool& field, bool value);
    /// See above.
    static void Write(std::string& field, const std::string& value);

    /// Reads the store directly (not SaveData); `defValue` when the key is
    /// missing or holds another type.
    static int GetIntSaveData(const std::string& tagName, int defValue = 0);
    /// As GetIntSaveData, for a float entry.
    static float GetFloatSaveData(const std::string& tagName, float defValue = 0.f);
    /// A bool is an int entry: any non-zero value reads true.
    static bool GetBoolSaveData(const std::string& tagName, bool defValue = false);
    /// "" when the key is missing.
    static std::string GetStringSaveData(const std::string& tagName);

    /// Writes the store at once. A key of the saved-field table goes through
    /// Write, so its SaveData field follows; any other key (the sign-in
    /// panel's own) is only stored. A bool is written as 1 or 0.
    static void SetSaveData(const std::string& tagName, int value);
    /// See above, for a float.
    static void SetSaveData(const std::string& tagName, float value);
    /// See above, for a string.
    static void SetSaveData(const std::string& tagName, const std::string& value);
    /// Keeps a string literal a string: without it "abc" would pick the bool
    /// overload.
    static void SetSaveData(const std::string& tagName, const char* value);
    /// See above, for a bool (stored as 1 or 0).
    static void SetSaveData(const std::string& tagName, bool value);

    /// Replaces the whole store by `rows` (an imported save): the store as it
    /// was is first kept as a backup through the store's own rotation, then
    /// every key goes and the rows are written, committed as one transaction.
    /// The rows go in exactly as given; SaveData is not touched (the caller
    /// loads it again). False, with one error line and the store as it was,
    /// when the backup or the commit fails.
    static bool ReplaceStore(const savecode::Rows& rows);

    /// The save button: writes level, coins, diamonds, soul stones and potions
    /// from SaveData, in that order, then shows "手动存档成功" for 1.5 s.
    void ManualArchive();
};
