#include "platform/mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/module_stream.h"
#include "platform/wav_data.h"

namespace {
constexpr int kBlockFrames = 1024;
constexpr double kFadeInSeconds = 0.005;  // modules start and stop without a click
constexpr int kMaxVoices = 0xFFFF;        // a channel handle keeps the voice in 16 bits

int Limit(int volume) { return std::clamp(volume, 0, 100); }

// Below the knee the mix passes unchanged; above it the peaks are rounded off
// towards full scale instead of being cut flat (many effects over loud music).
constexpr float kKnee = 0.8f;
float Soft_Limit(float x) {
  const float a = std::fabs(x);
  if (a <= kKnee) return x;
  const float limited = kKnee + (1.0f - kKnee) * std::tanh((a - kKnee) / (1.0f - kKnee));
  return x < 0 ? -limited : limited;
}

ChannelHandle Make_Channel(std::size_t voice, std::uint16_t generation) {
  return ChannelHandle(voice + 1) | (ChannelHandle(generation) << 16);
}
}  // namespace

struct Mixer::Sample {
  PcmSound pcm;
  std::size_t first_voice = 0;
  int max_playbacks = 0;
  std::uint64_t step = 0;  // source frames per output frame, 32.32 fixed point
};

struct Mixer::Voice {
  std::uint32_t sample = 0;  // index into samples_
  std::uint16_t generation = 0;
  PlayState state = PlayState::Stopped;
  bool loop = false;
  std::uint64_t position = 0;  // source frame, 32.32 fixed point
  std::uint64_t serial = 0;    // when it started: the smallest has played longest
  float left = 0, right = 0;   // volume and pan, before the global volume
};

struct Mixer::ModuleSlot {
  // Set once, under the lock, when the module is open; null while it waits
  // and for one that could not be opened.
  std::unique_ptr<ModuleStream> stream;
  std::function<std::vector<std::uint8_t>()> read;  // the bytes of one still waiting
  std::once_flag opening;

  // Reads and opens a waiting module once, whoever asks first; a second
  // asker waits for the first. The slow part runs outside the mixer's lock.
  void Open(std::mutex& mixer_lock) {
    std::call_once(opening, [&] {
      if (!read) return;
      const std::vector<std::uint8_t> bytes = read();
      auto opened = bytes.empty() ? nullptr : ModuleStream::Open(bytes);
      std::lock_guard lock(mixer_lock);
      stream = std::move(opened);
      read = nullptr;
    });
  }
  PlayState state = PlayState::Stopped;
  bool sounding = false;  // still mixed: playing, or fading out after a stop or pause
  float ramp = 0;         // 0..1, the start and stop fade
  int volume = 100;
  // A module that has played to its end keeps the place it ended at (the
  // player itself goes back to the start before its last frames): the
  // furthest place it reached since it was started or moved.
  bool ended = false;
  int furthest_order = 0, furthest_row = 0;

  void Reached(int order, int row) {
    if (order > furthest_order || (order == furthest_order && row > furthest_row))
      furthest_order = order, furthest_row = row;
  }
  void Moved(int order, int row) {
    ended = false;
    furthest_order = order, furthest_row = row;
  }
};

Mixer::Mixer(int rate) : rate_(rate > 0 ? rate : 44100), scratch_(2 * kBlockFrames) {}
Mixer::~Mixer() {
  closing_ = true;
  if (opener_.joinable()) opener_.join();
}

void Mixer::Set_Sample_Volume(int volume) {
  std::lock_guard lock(mutex_);
  sample_volume_ = Limit(volume);
}
void Mixer::Set_Music_Volume(int volume) {
  std::lock_guard lock(mutex_);
  music_volume_ = Limit(volume);
}
int Mixer::Sample_Volume() const {
  std::lock_guard lock(mutex_);
  return sample_volume_;
}
int Mixer::Music_Volume() const {
  std::lock_guard lock(mutex_);
  return music_volume_;
}

SampleHandle Mixer::Load_Sample(std::span<const std::uint8_t> wav, int max_playbacks) {
  if (max_playbacks < 1) return 0;
  auto pcm = Decode_Wav(wav);
  if (!pcm) return 0;
  auto sample = std::make_unique<Sample>();
  sample->pcm = std::move(*pcm);
  sample->max_playbacks = max_playbacks;
  sample->step = (std::uint64_t(sample->pcm.rate) << 32) / std::uint64_t(rate_);
  std::lock_guard lock(mutex_);
  if (voices_.size() + std::size_t(max_playbacks) > kMaxVoices) return 0;
  sample->first_voice = voices_.size();
  std::uint32_t index = std::uint32_t(samples_.size());
  for (int i = 0; i < max_playbacks; ++i) voices_.push_back(Voice{.sample = index});
  samples_.push_back(std::move(sample));
  return index + 1;
}

Mixer::Voice* Mixer::Find_Voice(ChannelHandle channel) {
  std::size_t index = (channel & 0xFFFF);
  if (index == 0 || index > voices_.size()) return nullptr;
  Voice& v = voices_[index - 1];
  return v.generation == std::uint16_t(channel >> 16) ? &v : nullptr;
}
const Mixer::Voice* Mixer::Find_Voice(ChannelHandle channel) const {
  return const_cast<Mixer*>(this)->Find_Voice(channel);
}

ChannelHandle Mixer::Play_Sample(SampleHandle handle, int volume, int pan, bool loop) {
  std::lock_guard lock(mutex_);
  if (handle == 0 || handle > samples_.size()) return 0;
  const Sample& sample = *samples_[handle - 1];
  // A free playback, else the one that has played longest.
  std::size_t chosen = sample.first_voice;
  for (std::size_t i = sample.first_voice; i < sample.first_voice + std::size_t(sample.max_playbacks); ++i) {
    if (voices_[i].state == PlayState::Stopped) {
      chosen = i;
      break;
    }
    if (voices_[i].serial < voices_[chosen].serial) chosen = i;
  }
  Voice& v = voices_[chosen];
  ++v.generation;
  v.state = PlayState::Playing;
  v.loop = loop;
  v.position = 0;
  v.serial = ++start_serial_;
  float gain = float(Limit(volume)) / 100.0f;
  int p = std::clamp(pan, -100, 100);
  v.left = gain * (p > 0 ? float(100 - p) / 100.0f : 1.0f);
  v.right = gain * (p < 0 ? float(100 + p) / 100.0f : 1.0f);
  return Make_Channel(chosen, v.generation);
}

void Mixer::Stop_Sample(SampleHandle handle) {
  std::lock_guard lock(mutex_);
  if (handle == 0 || handle > samples_.size()) return;
  const Sample& sample = *samples_[handle - 1];
  for (int i = 0; i < sample.max_playbacks; ++i) voices_[sample.first_voice + std::size_t(i)].state = PlayState::Stopped;
}

void Mixer::Stop_Channel(ChannelHandle channel) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find_Voice(channel)) v->state = PlayState::Stopped;
}
void Mixer::Pause_Channel(ChannelHandle channel) {
  std::lock_guard lock(mutex_);
  Voice* v = Find_Voice(channel);
  if (v && v->state == PlayState::Playing) v->state = PlayState::Paused;
}
void Mixer::Resume_Channel(ChannelHandle channel) {
  std::lock_guard lock(mutex_);
  Voice* v = Find_Voice(channel);
  if (v && v->state == PlayState::Paused) v->state = PlayState::Playing;
}
PlayState Mixer::Channel_State(ChannelHandle channel) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find_Voice(channel);
  return v ? v->state : PlayState::Stopped;
}
std::int64_t Mixer::Channel_Position(ChannelHandle channel) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find_Voice(channel);
  if (!v) return -1;
  return std::int64_t(v->position >> 32) * samples_[v->sample]->pcm.bytes_per_frame;
}

MusicHandle Mixer::Load_Module(std::span<const std::uint8_t> data) {
  auto stream = ModuleStream::Open(data);  // the slow part, outside the lock
  if (!stream) return 0;
  auto slot = std::make_unique<ModuleSlot>();
  slot->stream = std::move(stream);
  std::lock_guard lock(mutex_);
  modules_.push_back(std::move(slot));
  return MusicHandle(modules_.size());
}

MusicHandle Mixer::Add_Module(std::function<std::vector<std::uint8_t>()> read) {
  auto slot = std::make_unique<ModuleSlot>();
  slot->read = std::move(read);
  std::lock_guard lock(mutex_);
  modules_.push_back(std::move(slot));
  return MusicHandle(modules_.size());
}

void Mixer::Open_Waiting_Modules() {
  if (opener_.joinable()) return;
  std::vector<ModuleSlot*> waiting;
  {
    std::lock_guard lock(mutex_);
    for (auto& m : modules_)
      if (m->read) waiting.push_back(m.get());
  }
  opener_ = std::thread([this, waiting] {
    for (ModuleSlot* m : waiting) {
      if (closing_) return;
      m->Open(mutex_);
    }
  });
}

Mixer::ModuleSlot* Mixer::Find_Module(MusicHandle music) const {
  return music == 0 || music > modules_.size() ? nullptr : modules_[music - 1].get();
}

Mixer::ModuleSlot* Mixer::Opened_Module(MusicHandle music) const {
  ModuleSlot* m = nullptr;
  {
    std::lock_guard lock(mutex_);
    m = Find_Module(music);
  }
  if (m) m->Open(mutex_);
  return m;
}

void Mixer::Play_Module(MusicHandle music, bool loop) {
  ModuleSlot* opened = Opened_Module(music);
  std::lock_guard lock(mutex_);
  ModuleSlot* m = opened;
  if (!m || !m->stream) return;
  m->stream->Restart(loop);
  m->Moved(0, 0);
  m->state = PlayState::Playing;
  m->sounding = true;
  m->ramp = 0;
}
void Mixer::Stop_Module(MusicHandle music) {
  std::lock_guard lock(mutex_);
  if (ModuleSlot* m = Find_Module(music)) m->state = PlayState::Stopped;
}
void Mixer::Pause_Module(MusicHandle music) {
  std::lock_guard lock(mutex_);
  ModuleSlot* m = Find_Module(music);
  if (m && m->state == PlayState::Playing) m->state = PlayState::Paused;
}
void Mixer::Resume_Module(MusicHandle music) {
  std::lock_guard lock(mutex_);
  ModuleSlot* m = Find_Module(music);
  if (m && m->state == PlayState::Paused) {
    m->state = PlayState::Playing;
    m->sounding = true;
  }
}
PlayState Mixer::Module_State(MusicHandle music) const {
  std::lock_guard lock(mutex_);
  ModuleSlot* m = Find_Module(music);
  return m ? m->state : PlayState::Stopped;
}
void Mixer::Set_Module_Volume(MusicHandle music, int volume) {
  std::lock_guard lock(mutex_);
  if (ModuleSlot* m = Find_Module(music)) m->volume = Limit(volume);
}
int Mixer::Module_Volume(MusicHandle music) const {
  std::lock_guard lock(mutex_);
  ModuleSlot* m = Find_Module(music);
  return m ? m->volume : -1;
}
bool Mixer::Module_Position(MusicHandle music, int& order, int& row) const {
  ModuleSlot* opened = Opened_Module(music);
  std::lock_guard lock(mutex_);
  ModuleSlot* m = opened;
  if (!m || !m->stream) return false;
  order = m->ended ? m->furthest_order : m->stream->Order();
  row = m->ended ? m->furthest_row : m->stream->Row();
  return true;
}
void Mixer::Set_Module_Position(MusicHandle music, int order, int row) {
  ModuleSlot* opened = Opened_Module(music);
  std::lock_guard lock(mutex_);
  ModuleSlot* m = opened;
  if (!m || !m->stream) return;
  m->stream->Seek(order, row);
  m->Moved(order, row);
  if (m->state != PlayState::Playing) {
    m->sounding = false;  // a fade-out in progress must not sound the new place
    m->ramp = 0;
  }
}

void Mixer::Stop_All() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) v.state = PlayState::Stopped;
  for (auto& m : modules_) m->state = PlayState::Stopped;
}

void Mixer::Render(float* out, int frames) {
  std::fill(out, out + 2 * std::size_t(frames > 0 ? frames : 0), 0.0f);
  {
    std::lock_guard lock(mutex_);
    for (int done = 0; done < frames; done += kBlockFrames)
      Render_Block(out + 2 * std::size_t(done), std::min(kBlockFrames, frames - done));
  }
  // Most buffers stay below the knee throughout: one plain pass finds out.
  int loud = 0;
  for (int i = 0; i < 2 * frames; ++i) loud += std::fabs(out[i]) > kKnee;
  if (loud)
    for (int i = 0; i < 2 * frames; ++i) out[i] = Soft_Limit(out[i]);
}

void Mixer::Render_Block(float* out, int frames) {
  for (auto& m : modules_)
    if (m->sounding) Mix_Module(*m, out, frames);
  for (Voice& v : voices_)
    if (v.state == PlayState::Playing) Mix_Voice(v, out, frames);
}

namespace {
constexpr std::uint64_t kUnitStep = std::uint64_t(1) << 32;  // one source frame per output frame

// Adds `count` frames of a sample to the mix, starting at `position` (32.32
// fixed point), with every frame read lying inside the sample: the caller
// stops the run before the last frame, whose neighbour depends on looping.
// A sample at the output rate needs no interpolation (its fraction stays 0,
// and a + (b - a) * 0 is a), which leaves a plain loop the compiler
// vectorises.
template <int Channels>
void Mix_Run(const float* __restrict data, std::uint64_t& position, std::uint64_t step, float gl, float gr,
             float* __restrict out, int count) {
  constexpr int kRight = Channels - 1;  // a mono sample feeds both sides
  if (step == kUnitStep && (position & 0xFFFFFFFFu) == 0) {
    const float* src = data + (position >> 32) * Channels;
    for (int i = 0; i < count; ++i) {
      out[2 * i] += src[Channels * i] * gl;
      out[2 * i + 1] += src[Channels * i + kRight] * gr;
    }
    position += std::uint64_t(count) * step;
    return;
  }
  for (int i = 0; i < count; ++i) {
    const float* a = data + (position >> 32) * Channels;
    const float frac = float(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    out[2 * i] += (a[0] + (a[Channels] - a[0]) * frac) * gl;
    out[2 * i + 1] += (a[kRight] + (a[Channels + kRight] - a[kRight]) * frac) * gr;
    position += step;
  }
}
}  // namespace

void Mixer::Mix_Voice(Voice& v, float* out, int frames) {
  const Sample& sample = *samples_[v.sample];
  const PcmSound& pcm = sample.pcm;
  const std::uint64_t n = pcm.Frames();
  const float global = float(sample_volume_) / 100.0f;
  const float gl = v.left * global, gr = v.right * global;
  const float* d = pcm.samples.data();
  const int ch = pcm.channels;
  const std::uint64_t step = sample.step;
  // Positions below this have their next frame inside the sample.
  const std::uint64_t run_end = n > 0 ? (n - 1) << 32 : 0;
  int i = 0;
  while (i < frames) {
    if ((v.position >> 32) >= n) {
      if (!v.loop || n == 0) {
        v.state = PlayState::Stopped;
        return;
      }
      v.position %= n << 32;
    }
    if (v.position < run_end) {
      const std::uint64_t left = step ? (run_end - v.position + step - 1) / step : std::uint64_t(frames - i);
      const int count = int(std::min<std::uint64_t>(left, std::uint64_t(frames - i)));
      if (ch == 2) Mix_Run<2>(d, v.position, step, gl, gr, out + 2 * i, count);
      else Mix_Run<1>(d, v.position, step, gl, gr, out + 2 * i, count);
      i += count;
      continue;
    }
    // The last frame leads to the first when looping, else to silence.
    const std::uint64_t index = v.position >> 32;
    const float frac = float(v.position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    for (int c = 0; c < 2; ++c) {
      const int src = c < ch ? c : 0;
      const float a = d[index * std::uint64_t(ch) + std::uint64_t(src)];
      const float b = v.loop ? d[src] : 0.0f;
      out[2 * i + c] += (a + (b - a) * frac) * (c == 0 ? gl : gr);
    }
    v.position += step;
    ++i;
  }
  if ((v.position >> 32) >= n && !v.loop) v.state = PlayState::Stopped;
}

void Mixer::Mix_Module(ModuleSlot& m, float* out, int frames) {
  float* buffer = scratch_.data();
  m.Reached(m.stream->Order(), m.stream->Row());
  const int got = m.stream->Read(rate_, frames, buffer);
  const float gain = float(m.volume) / 100.0f * float(music_volume_) / 100.0f;
  const float step = 1.0f / float(kFadeInSeconds * rate_);
  const float target = m.state == PlayState::Playing ? 1.0f : 0.0f;
  int i = 0;
  for (; i < got && m.ramp != target; ++i) {  // fading in or out
    m.ramp = target > m.ramp ? std::min(target, m.ramp + step) : std::max(target, m.ramp - step);
    out[2 * i] += buffer[2 * i] * gain * m.ramp;
    out[2 * i + 1] += buffer[2 * i + 1] * gain * m.ramp;
  }
  const float level = gain * m.ramp;  // steady from here: one plain loop
  for (int k = 2 * i; k < 2 * got; ++k) out[k] += buffer[k] * level;
  if (got < frames) {  // played once through
    if (m.state == PlayState::Playing) m.state = PlayState::Stopped;
    m.sounding = false;
    m.ramp = 0;
    m.ended = true;
  } else if (target == 0.0f && m.ramp == 0.0f) {
    m.sounding = false;
  }
}
