// The page around the game's WebAssembly build: the save folder on IndexedDB, saving it
// without blocking a frame, the phone keyboard for text fields, full screen and landscape
// on the first touch, the safe area, and the offline cache.
'use strict';

(function () {
  // The emscripten output picks this object up as its Module.
  const Module = (window.Module = window.Module || {});
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const notice = document.getElementById('notice');
  const kb = document.getElementById('kb');
  const SAVE_DIR = '/save';
  // Saves follow the store's commits, at most one a second and one at a time; hiding or
  // closing the page saves at once.
  const SAVE_EVERY_MS = 1000;
  // A browser that neither opens nor refuses IndexedDB (seen in some private modes) is
  // treated as refusing after this long.
  const STORAGE_TIMEOUT_MS = 5000;

  const state = {
    storage: false, // the save folder is on IndexedDB
    running: false, // main() has started
    saving: false,
    again: false,
    timer: null,
    lastSave: -Infinity,
    saves: 0,
    saveErrors: 0,
  };

  function showNotice(text) {
    notice.textContent = text;
    notice.style.display = 'block';
  }

  function storageRefused(why) {
    state.storage = false;
    console.warn('storage: ' + why + '; progress is kept in memory only');
    showNotice('浏览器不允许保存数据，本次游戏进度不会保留');
  }

  // Mounts IndexedDB on the save folder and reads what the last visit left there, before
  // main() opens the store. Any failure leaves a plain memory folder: the game plays, the
  // notice says nothing is kept.
  function mountSaves() {
    FS.mkdir(SAVE_DIR);
    if (!window.indexedDB) {
      storageRefused('no IndexedDB');
      return;
    }
    try {
      FS.mount(IDBFS, {}, SAVE_DIR);
    } catch (e) {
      storageRefused('mount failed: ' + e);
      return;
    }
    addRunDependency('idle-saves');
    let done = false;
    const finish = (err) => {
      if (done) return;
      done = true;
      if (err) {
        try { FS.unmount(SAVE_DIR); } catch (e) { /* keep the memory folder */ }
        storageRefused('IndexedDB refused: ' + err);
      } else {
        state.storage = true;
        // The browser test damages a save here, as a crash or a full disk might, between
        // the saves' arrival from IndexedDB and the game opening them.
        if (typeof window.idleTestAfterMount === 'function') window.idleTestAfterMount(FS, SAVE_DIR);
      }
      removeRunDependency('idle-saves');
    };
    setTimeout(() => finish('no answer in ' + STORAGE_TIMEOUT_MS + ' ms'), STORAGE_TIMEOUT_MS);
    FS.syncfs(true, (err) => finish(err));
    // Ask the browser not to evict the saves under storage pressure; a refusal changes nothing.
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  }

  function runSave() {
    state.timer = null;
    state.saving = true;
    state.again = false;
    state.lastSave = performance.now();
    FS.syncfs(false, (err) => {
      state.saving = false;
      if (err) {
        state.saveErrors++;
        console.warn('storage: saving failed: ' + err);
        if (state.saveErrors === 1) showNotice('无法保存进度（存储空间不足或被拒绝），进度可能不会保留');
      } else {
        state.saves++;
      }
      if (state.again) saveSoon();
    });
  }

  // Called by the game after every write to its store.
  function saveSoon() {
    if (!state.storage) return;
    if (state.saving || state.timer) {
      state.again = state.again || state.saving;
      return;
    }
    const wait = Math.max(0, state.lastSave + SAVE_EVERY_MS - performance.now());
    state.timer = setTimeout(runSave, wait);
  }

  // The page goes to the background or away: the frame's writes into the file, the file
  // into IndexedDB, now.
  function flush() {
    if (!state.running) return;
    Module._idle_web_flush();
    if (!state.storage) return;
    if (state.timer) clearTimeout(state.timer);
    state.timer = null;
    if (state.saving) state.again = true;
    else runSave();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);

  // --- the phone keyboard for the game's text fields --------------------------------------
  // The box holds one space, so that a backspace on an otherwise empty box still shows.
  const SENTINEL = ' ';
  const SDLK_BACKSPACE = 8;
  const SDLK_RETURN = 13;
  let composing = false;
  function resetBox() { kb.value = SENTINEL; }
  function takeTyping() {
    if (composing) return;
    const v = kb.value;
    if (v.length < SENTINEL.length) Module._idle_web_key(SDLK_BACKSPACE);
    else if (v !== SENTINEL) Module.ccall('idle_web_text', null, ['string'], [v.slice(SENTINEL.length)]);
    resetBox();
  }
  kb.addEventListener('compositionstart', () => { composing = true; });
  kb.addEventListener('compositionend', () => { composing = false; takeTyping(); });
  kb.addEventListener('input', takeTyping);
  kb.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') { e.preventDefault(); Module._idle_web_key(SDLK_RETURN); }
  });
  Module.idleKeyboard = function (show, x, y, w, h) {
    if (!show) {
      kb.blur();
      canvas.focus();
      return;
    }
    // Over the field, so the browser scrolls nothing and the caret sits where it is drawn.
    const r = window.devicePixelRatio || 1;
    kb.style.left = (x / r) + 'px';
    kb.style.top = (y / r) + 'px';
    kb.style.width = Math.max(1, w / r) + 'px';
    kb.style.height = Math.max(1, h / r) + 'px';
    resetBox();
    kb.focus();
  };

  // --- full screen, landscape, safe area ---------------------------------------------------
  function firstTouch() {
    canvas.removeEventListener('touchend', firstTouch);
    const el = document.documentElement;
    const fs = el.requestFullscreen || el.webkitRequestFullscreen;
    if (!fs) return;
    Promise.resolve(fs.call(el, { navigationUI: 'hide' }))
      .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock('landscape'))
      .catch(() => { /* not allowed here: the game plays in the page as it is */ });
  }
  canvas.addEventListener('touchend', firstTouch);
  canvas.addEventListener('pointerdown', () => canvas.focus());

  function sendSafeArea() {
    if (!state.running) return;
    const probe = document.getElementById('safe').getBoundingClientRect();
    const r = window.devicePixelRatio || 1;
    Module._idle_web_safe_area(probe.left * r, probe.top * r,
      (window.innerWidth - probe.right) * r, (window.innerHeight - probe.bottom) * r);
  }
  window.addEventListener('resize', sendSafeArea);
  window.addEventListener('orientationchange', sendSafeArea);

  // --- the module ---------------------------------------------------------------------------
  Object.assign(Module, {
    canvas: canvas,
    arguments: ['--save', SAVE_DIR, '--width', String(window.innerWidth),
      '--height', String(window.innerHeight)],
    preRun: [mountSaves],
    onRuntimeInitialized: () => {
      state.running = true;
      loading.style.display = 'none';
      sendSafeArea();
      canvas.focus();
    },
    setStatus: (text) => {
      const m = /\((\d+)\/(\d+)\)/.exec(text || '');
      if (m && +m[2] > 0) loading.textContent = '正在加载… ' + Math.floor(100 * m[1] / m[2]) + '%';
    },
    printErr: (text) => console.warn(text),
    idleSaveSoon: saveSoon,
    idleFlush: flush,
    idleState: state,
  });

  // Offline play after the first visit.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => console.warn('service worker: ' + e));
    });
  }
})();
