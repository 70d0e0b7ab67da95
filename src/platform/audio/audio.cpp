/*
 * Joins the game's audio sources to a sound backend through numbered slots. A source gets its slot
 * in attach, and its play, stop and volume calls pass through here with that slot until detach
 * gives it back. The backend is sent the source's volume with mute and ducking worked in, when it
 * differs from the last value sent. Once a frame the backend's clock is moved on, unless paused,
 * and the sources' fields are read again. Clips come from the asset folder through the loader
 * installed in the resource registry.
 */
#include "audio.h"

#include <algorithm>
#include <vector>

#include "audio_source.h"
#include "ogg_vorbis_length.h"
#include "platform/core/asset_file.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"

namespace sw {

Audio::Audio(Runtime& runtime, std::unique_ptr<AudioBackend> backend)
    : runtime_(runtime), backend_(std::move(backend)), lastRunTime_(runtime.time().runTime) {
  backend_->open(runtime_.log());
  runtime_.resources().setClipLoader([this](const std::string& name) { return loadClip(name); });
  sources_.reserve(32);
}

// Sources may outlive the module: with their link cleared, their later calls and their destructors
// do nothing here. The loader is removed because it holds `this`.
Audio::~Audio() {
  runtime_.resources().setClipLoader(nullptr);
  for (AudioSource* s : sources_)
    if (s) {
      s->audio_ = nullptr;
      s->slot_ = -1;
    }
}

AudioClipPtr Audio::loadClip(const std::string& name) {
  const std::string& folder = runtime_.resources().assetFolder();
  // The first file found decides: a WAV that cannot be decoded gives null, and the .ogg is not
  // tried.
  for (const std::string ext : {".wav", ".ogg"}) {
    const std::string path = (folder.empty() ? std::string() : folder + "/") + name + ext;
    std::vector<unsigned char> bytes;
    std::string why;
    const AssetFile::Status status = AssetFile::read(path, AssetFile::kSoundBytes, bytes, why);
    if (status == AssetFile::Status::Missing) continue;
    // A clip cut short or with junk after it would play wrong, or freeze a frame decoding it.
    if (status == AssetFile::Status::Read && ext == ".ogg")
      oggStreamWhole(bytes.data(), bytes.size(), why);
    if (!why.empty()) {
      runtime_.log().warning("Audio clip '" + path + "' is not used: " + why);
      return nullptr;
    }
    return backend_->loadClip(bytes, name, ext, runtime_.log());
  }
  return nullptr;
}

int Audio::sourceCount() const {
  return int(std::count_if(sources_.begin(), sources_.end(),
                           [](const AudioSource* s) { return s != nullptr; }));
}

void Audio::pauseAll(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  backend_->pauseAll(paused);
}

void Audio::setDucking(float factor) {
  factor = std::clamp(factor, 0.0f, 1.0f);
  if (factor == ducking_) return;
  ducking_ = factor;
  for (AudioSource* s : sources_)
    if (s) applyVolume(*s);
}

void Audio::beginFrame() {
  const double now = runtime_.time().runTime;
  if (!paused_) backend_->advance(now - lastRunTime_);
  // Moved on while paused too, so the time spent paused is not handed to the backend in one step
  // on resuming.
  lastRunTime_ = now;
  // Fields the game changed directly take effect here.
  for (AudioSource* s : sources_)
    if (s) applyVolume(*s);
}

void Audio::attach(AudioSource& source) {
  int slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
    sources_[size_t(slot)] = &source;
  } else {
    slot = int(sources_.size());
    sources_.push_back(&source);
  }
  source.audio_ = this;
  source.slot_ = slot;
  backend_->sourceAdded(slot);
  // No volume in 0..1 equals -1, so applyVolume is sure to send the first value. The slot is
  // announced before that, since a backend may have to make room for it.
  source.applied_ = -1.0f;
  applyVolume(source);
}

void Audio::detach(AudioSource& source) {
  // A second detach stops here, as does a source whose slot holds another; otherwise one slot
  // could be freed twice and given to two sources.
  if (source.slot_ < 0 || size_t(source.slot_) >= sources_.size() ||
      sources_[size_t(source.slot_)] != &source)
    return;
  backend_->sourceRemoved(source.slot_);
  sources_[size_t(source.slot_)] = nullptr;
  freeSlots_.push_back(source.slot_);
  source.audio_ = nullptr;
  source.slot_ = -1;
}

void Audio::applyVolume(AudioSource& source) {
  // Clamped before ducking: a volume of 2 ducked by 0.5 gives 0.5, not 1.
  const float v = source.mute ? 0.0f : std::clamp(source.volume, 0.0f, 1.0f) * ducking_;
  if (v == source.applied_) return;
  source.applied_ = v;
  backend_->setVolume(source.slot_, v);
}

void Audio::play(AudioSource& source) {
  if (!source.clip || !source.object().activeInHierarchy()) return;
  // Brings `applied_` up to date with fields changed since the frame began, as it is the volume
  // passed on next.
  applyVolume(source);
  backend_->playClip(source.slot_, *source.clip, source.applied_, source.loop);
  tracePlay(source, *source.clip, false);
}

void Audio::playOneShot(AudioSource& source, const AudioClip& clip, float scale) {
  if (!source.object().activeInHierarchy()) return;
  applyVolume(source);
  backend_->playOneShot(source.slot_, clip, source.applied_, std::clamp(scale, 0.0f, 1.0f));
  tracePlay(source, clip, true);
}

void Audio::stop(AudioSource& source) {
  backend_->stopClip(source.slot_);
  backend_->stopOneShots(source.slot_);
}

bool Audio::isPlaying(const AudioSource& source) const {
  return backend_->clipPlaying(source.slot_) || backend_->oneShotsPlaying(source.slot_);
}

void Audio::tracePlay(const AudioSource& source, const AudioClip& clip, bool oneShot) {
  Trace& trace = runtime_.trace();
  if (!trace.enabled()) return;
  trace.record("audio", {{"clip", clip.name},
                         {"object", source.object().name()},
                         {"oneShot", oneShot},
                         {"muted", source.mute},
                         {"volume", source.volume},
                         {"loop", !oneShot && source.loop}});
}

}  // namespace sw
