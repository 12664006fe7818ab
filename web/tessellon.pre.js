// The page's side of the game, placed before tessellon.js's own code. Before the game starts: its
// data folder filled from IndexedDB, begun at once while the game's code compiles, and the sounds
// the page decodes (index.html, Module.tessellonSounds) written as WAV files. Afterwards: every file
// the game stores in its data folder is put into IndexedDB (tessellonStore).

const tessellonFolder = "/tessellon";  // the game's data folder (--data-dir)

Module.arguments = ["--data-dir", tessellonFolder];
// The game's log lines go to the console at their own level.
Module.print = (line) => console.log(line);
Module.printErr = (line) => {
  if (line.startsWith("[error]")) console.error(line);
  else if (line.startsWith("[warning]")) console.warn(line);
  else console.log(line);
};

// IndexedDB "tessellon", store "files": each file of the data folder under its path. A page that is
// hidden may be going away (a reload, a closed tab), and the browser drops IndexedDB writes that are
// still under way then: a file changed while hidden is also kept in localStorage at once
// ("tessellon:" + path, a byte a character, or "" for a removal), which the next start moves into
// IndexedDB.
Module.tessellonStore = (() => {
  const retryMs = 1000;
  const pending = new Set();  // paths whose state IndexedDB does not have yet
  const failed = new Set();   // paths whose last put failed (told to the game's log)
  let db = null;
  let retryTimer = 0;
  let inFlight = 0;        // transactions not yet complete
  let whenStored = [];     // callers of stored(), waiting for both to be empty
  const settled = () => {
    if (pending.size > 0 || inFlight > 0) return;
    whenStored.forEach((resolve) => resolve());
    whenStored = [];
  };
  // Set before the game hears of it (these listeners come first), so its save on hiding is kept.
  let hidden = document.visibilityState === "hidden";
  window.addEventListener("pagehide", () => { hidden = true; });
  window.addEventListener("pageshow", () => { hidden = document.visibilityState === "hidden"; });
  document.addEventListener("visibilitychange", () => { hidden = document.visibilityState === "hidden"; });

  const openDb = () => new Promise((resolve, reject) => {
    const request = indexedDB.open("tessellon", 1);
    request.onupgradeneeded = () => request.result.createObjectStore("files");
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });

  const readAll = (database) => new Promise((resolve, reject) => {
    const files = [];
    const request = database.transaction("files").objectStore("files").openCursor();
    request.onsuccess = () => {
      const cursor = request.result;
      if (!cursor) return resolve(files);
      files.push([cursor.key, cursor.value]);
      cursor.continue();
    };
    request.onerror = () => reject(request.error);
  });

  const report = (name, ...texts) => {
    if (Module.calledRun) Module.ccall(name, null, texts.map(() => "string"), texts);
    else console.error("tessellon: " + texts.join(": "));
  };

  const retryLater = () => {
    if (!retryTimer) retryTimer = setTimeout(() => { retryTimer = 0; flush(); }, retryMs);
  };

  const fail = (paths, error) => {
    for (const path of paths) {
      pending.add(path);
      if (!failed.has(path)) report("tessellon_storage_failed", path, String(error));
      failed.add(path);
    }
    retryLater();
  };

  const keptKey = (path) => "tessellon:" + path;
  const keepNow = (path) => {
    let bytes = null;
    try { bytes = FS.readFile(path); } catch (e) { /* removed */ }
    let text = "";
    for (let k = 0; bytes && k < bytes.length; k += 8192) text += String.fromCharCode(...bytes.subarray(k, k + 8192));
    try { localStorage.setItem(keptKey(path), bytes ? "=" + text : ""); } catch (error) { fail([path], error); }
  };

  // The files kept in localStorage, newer than IndexedDB's: [path, bytes or null].
  const keptFiles = () => {
    const files = [];
    for (let k = 0; k < localStorage.length; ++k) {
      const key = localStorage.key(k);
      if (!key.startsWith("tessellon:")) continue;
      const text = localStorage.getItem(key);
      files.push([key.substring("tessellon:".length),
                  text ? Uint8Array.from(text.substring(1), (c) => c.charCodeAt(0)) : null]);
    }
    return files;
  };

  // One transaction for every path changed since the last: each file as it is now, or its removal.
  const flush = () => {
    if (pending.size === 0) return;
    const paths = [...pending];
    pending.clear();
    if (!db) {
      openDb().then((opened) => { db = opened; paths.forEach((p) => pending.add(p)); flush(); },
                    (error) => fail(paths, error));
      return;
    }
    try {
      const transaction = db.transaction("files", "readwrite");
      ++inFlight;
      const store = transaction.objectStore("files");
      for (const path of paths) {
        let bytes = null;
        try { bytes = FS.readFile(path); } catch (e) { /* removed */ }
        if (bytes) store.put(bytes, path);
        else store.delete(path);
      }
      transaction.oncomplete = () => {
        for (const path of paths) {
          if (!hidden) localStorage.removeItem(keptKey(path));
          if (failed.delete(path) && !pending.has(path)) report("tessellon_storage_recovered", path);
        }
        --inFlight;
        settled();
      };
      transaction.onabort = () => {
        --inFlight;
        fail(paths, transaction.error || "aborted");
      };
    } catch (error) {
      fail(paths, error);
    }
  };

  // Started now; the files are written into the game's folder just before it starts. A browser
  // without storage (a private window may refuse it) starts an empty folder, and says so.
  const loaded = openDb().then((opened) => { db = opened; return readAll(opened); }).catch((error) => {
    console.warn("tessellon: no saved games from the browser's storage: " + error);
    return [];
  }).then((files) => {
    const kept = keptFiles();
    const byPath = new Map(files);
    kept.forEach(([path, bytes]) => byPath.set(path, bytes));
    return { files: [...byPath].filter(([, bytes]) => bytes), kept: kept.map(([path]) => path) };
  });

  return {
    changed(path) {
      if (hidden) keepNow(path);
      pending.add(path);
      flush();
    },
    loaded,
    // Resolves once IndexedDB has every file handed to it so far.
    stored: () => new Promise((resolve) => { whenStored.push(resolve); settled(); }),
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  addRunDependency("tessellon-files");
  Promise.all([Module.tessellonStore.loaded, Module.tessellonSounds]).then(([{ files, kept }, sounds]) => {
    FS.mkdirTree(tessellonFolder);
    for (const [path, bytes] of files) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")) || "/");
      FS.writeFile(path, bytes);
    }
    kept.forEach((path) => Module.tessellonStore.changed(path));  // into IndexedDB now
    FS.mkdirTree("/data/sounds");
    for (const sound of sounds) if (sound) FS.writeFile("/data/sounds/" + sound[0] + ".wav", sound[1]);
    removeRunDependency("tessellon-files");
  });
});
