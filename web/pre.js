// Linked into the program's script (--pre-js): runs before the program starts, in a page or
// under node.

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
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
