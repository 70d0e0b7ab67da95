#pragma once
// The GL state the renderer changes, cached so that a redundant change costs nothing, and
// counted so a frame's state changes can be measured.

#include <GLES3/gl3.h>

#include <cstddef>

namespace sw {

// Puts a frame's vertices into `buffer` (bound as the array buffer) in fresh storage of at least
// `capacity` bytes, grown as needed: the driver need not wait for the last frame's draws.
void streamVertices(GLuint buffer, const void* data, size_t bytes, size_t& capacity);

// What a frame puts on the screen: its picture, or the count of its fragments (one a draw
// that reaches a pixel adds one there): those the depth test passes, or, with the depth test
// off, every one rasterised.
enum class FragmentCount { Off, Shaded, Rasterised };

class GlState {
 public:
  // Forgets what is bound: the next request of each state reaches GL.
  void reset();
  // Forgets what is bound and sets the blending for a frame's picture (colour over what is
  // there) or its fragment count (blending always on, adding; depth test off to count all).
  void setCounting(FragmentCount counting);
  FragmentCount counting() const { return counting_; }
  void useProgram(GLuint program);
  void bindTexture(GLuint texture);  // unit 0
  void bindSampler(GLuint sampler);  // unit 0
  void bindVertexArray(GLuint vao);
  void setCulling(bool on);
  void setBlending(bool on);
  void setDepthTest(bool on);
  void setDepthWrite(bool on);
  void setScissor(bool on);

  // Changes that reached GL since the last resetCounters().
  int changes() const { return changes_; }
  int textureChanges() const { return textureChanges_; }
  int programChanges() const { return programChanges_; }
  void resetCounters() { changes_ = textureChanges_ = programChanges_ = 0; }

 private:
  enum : int { kUnknown = -1 };
  long long program_ = kUnknown, texture_ = kUnknown, sampler_ = kUnknown, vao_ = kUnknown;
  int cull_ = kUnknown, blend_ = kUnknown, depthTest_ = kUnknown, depthWrite_ = kUnknown,
      scissor_ = kUnknown;
  int changes_ = 0, textureChanges_ = 0, programChanges_ = 0;
  FragmentCount counting_ = FragmentCount::Off;
};

}  // namespace sw
