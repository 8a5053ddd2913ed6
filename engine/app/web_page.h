#pragma once
// The game inside a browser page (the web build; these do nothing elsewhere). The page
// (web/index.html, web/page.js) mounts the save folder on IndexedDB before the game starts
// and tells the player when the browser refuses storage. From here the store's writes are
// handed to the page to save without blocking a frame, the phone's keyboard opens for text
// fields, and the page can ask the running game about its objects (the browser test does).

#include "engine/core/types.h"

namespace eng::WebPage {

/// Before SDL starts: keys go to the game's canvas only (not to the page's text box), and
/// every write of the store asks the page to save the file system soon.
void Attach();
/// Opens the phone's keyboard over `areaPx` (output pixels) / closes it.
void ShowKeyboard(Rect areaPx);
void HideKeyboard();

}  // namespace eng::WebPage
