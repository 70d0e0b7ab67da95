// Linked into the program's script (--pre-js): runs before the program starts, in a page or
// under node.

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (typeof ENVIRONMENT_IS_NODE !== "undefined" && ENVIRONMENT_IS_NODE) {
    // Under node (benchmarks, tools) the host's folders are reachable at their own paths, and
    // relative paths start where node was started. The packed /assets stays the program's.
    var fs = require("fs");
    fs.readdirSync("/").forEach(function (name) {
      var path = "/" + name;
      if (["dev", "proc", "sys", "assets"].indexOf(name) >= 0) return;
      try {
        if (!fs.statSync(path).isDirectory()) return;
      } catch (e) {
        return;
      }
      if (!FS.analyzePath(path).exists) FS.mkdir(path);
      FS.mount(NODEFS, { root: path }, path);
    });
    FS.chdir(process.cwd());
  }
  // The preferences' folder (SDL's per-user folder, /libsdl) is kept in IndexedDB, so a
  // setting survives a reload. Under node there is none: the folder is plain memory.
  if (typeof indexedDB === "undefined") return;
  FS.mkdir("/libsdl");
  FS.mount(IDBFS, {}, "/libsdl");
  addRunDependency("swerve-preferences");
  FS.syncfs(true, function (error) {
    if (error) console.warn("Swerve: the saved preferences could not be read: " + error);
    removeRunDependency("swerve-preferences");
  });
});

// Copies the folder to IndexedDB after each complete write (called by the program). One copy
// at a time; writes during a copy are taken by one more copy after it.
(function () {
  var copying = false;
  var again = false;
  Module["swervePersistPending"] = 0;
  function copy() {
    copying = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) console.warn("Swerve: the preferences could not be saved: " + error);
      copying = false;
      if (again) {
        copy();
      } else {
        Module["swervePersistPending"] = 0;
      }
    });
  }
  Module["swervePersist"] = function () {
    if (typeof indexedDB === "undefined") return;
    Module["swervePersistPending"] = 1;
    if (copying) again = true;
    else copy();
  };
})();
