#pragma once
// Linked programs kept on disk as the driver's own binaries (one file each, named after the
// driver and the sources), so that a start compiles no shader: on Mesa the first compile of a
// run costs about 10 ms, a binary well under one. A binary the driver refuses is compiled
// again and replaced; a cache that cannot be written only costs the compile. Anything but a
// regular file in the cache's place (a folder, a pipe, a link to a device) is passed over with
// a warning and the program compiled, never read from or waited on.

#include <GLES3/gl3.h>

#include <string>

namespace sw {

class Log;

class ProgramCache {
 public:
  // Keeps its files in `folder` (made when first needed); empty keeps nothing. Needs the GL
  // context current. Problems with its files are written on `log` when given.
  explicit ProgramCache(std::string folder, Log* log = nullptr);

  // A linked program made from the kept binary of these sources; 0 when there is none or the
  // driver refuses it.
  GLuint load(const char* vertexSource, const char* fragmentSource) const;
  // Keeps the binary of a linked program made from these sources.
  void store(GLuint program, const char* vertexSource, const char* fragmentSource) const;

 private:
  std::string fileFor(const char* vertexSource, const char* fragmentSource) const;
  void warn(const std::string& text) const;

  std::string folder_;
  Log* log_;
  std::string driver_;  // vendor, renderer and version: a binary fits only its own driver
};

}  // namespace sw
