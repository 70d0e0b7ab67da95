#pragma once
// Files the game keeps between runs live in memory in a browser until they are copied to the
// page's persistent storage (IndexedDB). Elsewhere the file system keeps them by itself.

namespace sw {

// Starts copying what was written to persistent storage; returns at once. Call after each
// complete write (a rename into place), never between the parts of one.
void persistWrittenFiles();

}  // namespace sw
