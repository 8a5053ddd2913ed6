#pragma once
// The game's settings and progress store: static calls over one PrefsStore.
// Typed keys, reads from memory, writes committed once per frame by the app
// loop. Nothing here throws or ends the game; problems are logged. Main thread
// only.

#include <functional>
#include <string>

namespace eng {

class PrefsStore;

namespace Prefs {

/// Opens or creates dir/prefs.sqlite. False, with one error line, when it can't; the game
/// then goes on with an in-memory store that saves nothing.
bool OpenFile(const std::string& dir);
/// True once after an OpenFile() that found no file to use, so that the player hears once
/// that nothing is being saved (only the log said so until then): whoever tells the player
/// takes it. False once taken, and after UseMemory() (which saves nothing by choice).
bool TakeUnsavedNotice();
/// Switches to an empty in-memory store (tests, tools).
void UseMemory();
/// Commits, checkpoints and closes the file; call on quit.
void Close();

/// Stored value, or `def` when missing or stored as another type (which logs a warning).
int GetInt(const std::string& key, int def = 0);
float GetFloat(const std::string& key, float def = 0.f);
std::string GetString(const std::string& key, const std::string& def = "");

/// Stores the value, replacing the key's previous value and type; saved at the next Commit().
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);

/// True when the key holds a value of any type.
bool HasKey(const std::string& key);
/// Removes the key, or every key; saved at the next Commit().
void DeleteKey(const std::string& key);
void DeleteAll();

/// End of frame: writes this frame's changes in one transaction; no-op when nothing changed.
/// Never waits: while the background checkpointer finishes a pass (once per megabyte of log),
/// the changes are kept and written with the next frame's.
void Commit();
/// Sets who tells the player that the storage is full: called from Commit(), once per opened
/// file, when saving fails for lack of space even after the log was started over (progress is
/// then only in memory). Returns whether the player was told; if not, a later Commit() asks
/// again. Empty removes it. The engine shows nothing itself.
void SetStorageFullHandler(std::function<bool()> handler);
/// Moves the write-ahead log into the file and empties it. For scene changes, pause and quit,
/// never inside gameplay frames (it costs milliseconds); in between, a background thread keeps
/// the log near 1 MiB.
void Checkpoint();
/// Writes prefs.sqlite.bak1 and shifts the older backups (bak1 -> bak2 -> bak3).
void Backup();
/// Empty, or what happened at the last open (damaged file moved to X, restored from backup Y
/// or started from defaults).
std::string LastRecoveryReport();

/// Called on the main thread after every Commit() that wrote to the file, and after a
/// Checkpoint() or Backup(): where the file system is itself a copy (a browser's memory file
/// system saved to IndexedDB), the platform saves it from here. Must not block; empty to remove.
void SetOnFileWritten(std::function<void()> hook);

/// The store behind these calls, for engine code that needs more (kinds, file path).
PrefsStore& Store();

}  // namespace Prefs
}  // namespace eng
