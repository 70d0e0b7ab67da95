#pragma once
// Linked programs kept on disk as the driver's own binaries (one file each, named after the
// driver and the sources), so that a start compiles no shader: on Mesa the first compile of a
// run costs about 10 ms, a binary well under one. A binary the driver refuses is compiled
// again and replaced; a cache that cannot be written only costs the compile.

#include <GLES3/gl3.h>

#include <string>

namespace sw {

class ProgramCache {
 public:
  // Keeps its files in `folder` (made when first needed); empty keeps nothing. Needs the GL
  // context current.
  explicit ProgramCache(std::string folder);

  // A linked program made from the kept binary of these sources; 0 when there is none or the
  // driver refuses it.
  GLuint load(const char* vertexSource, const char* fragmentSource) const;
  // Keeps the binary of a linked program made from these sources.
  void store(GLuint program, const char* vertexSource, const char* fragmentSource) const;

 private:
  std::string fileFor(const char* vertexSource, const char* fragmentSource) const;

  std::string folder_;
  std::string driver_;  // vendor, renderer and version: a binary fits only its own driver
};

}  // namespace sw
