// Sound effects through SDL_mixer: loading, playing with volume, pan and pitch, silencing; long
// tracks decoded as they play.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <new>

#include "engine/backend/engine_impl.h"

namespace {

// Pitched copies kept per effect; a game that played at ever new pitches would otherwise grow
// without bound.
constexpr std::size_t kMaxPitchedCopies = 32;

// A looped sound (music, a hum) comes in over this long instead of starting at full strength
// after silence; silencing every channel lets them die away over the same time. Short enough
// to be heard as a cut, long enough not to click.
constexpr double kRampSeconds = 0.008;

// A track longer than this (the music's loops) is kept as its file and decoded as it plays:
// decoded whole, a minute of it is 10 MB. Shorter sounds are decoded whole when they load, ready
// at any pitch; the jingles and the longest effects are a few seconds.
constexpr double kStreamSeconds = 10.0;
// The silence a track's channel plays, looped: a few of the mixer's buffers.
constexpr double kTrackSilenceSeconds = 0.1;

// The longest a sound kept in one channel plays (at its lowest pitch); a longer playing is made
// from a copy in both channels as before.
constexpr double kMonoSilenceSeconds = 30.0;

// A sound kept in one channel is written into its channel by this, the channel's first effect,
// on both sides, at its pitch (linear interpolation between neighbouring samples, as a tape
// played faster) and looped with the silence under it. Runs in the mixer's thread.
void WriteMono(int /*channel*/, void* stream, int length, void* data) {
    auto* shape = static_cast<HgeEngine::ChannelShape*>(data);
    auto* out = static_cast<int16_t*>(stream);
    const int channels = shape->channels;
    const int frames = length / int(sizeof(int16_t)) / channels;
    const int16_t* in = shape->mono;
    const std::size_t last = shape->monoFrames - 1;
    for (int f = 0; f < frames; ++f) {
        if (shape->monoAt >= shape->monoOutFrames)
            shape->monoAt = 0;  // the silence under it loops
        int16_t sample;
        if (shape->step == 1.0) {
            sample = in[std::min(shape->monoAt, last)];
        } else {
            const double at = double(shape->monoAt) * shape->step;
            const std::size_t i0 = std::min(std::size_t(at), last);
            const std::size_t i1 = std::min(i0 + 1, last);
            const double frac = at - double(i0);
            const double s = in[i0] * (1.0 - frac) + in[i1] * frac;
            sample = int16_t(std::clamp(s, -32768.0, 32767.0));
        }
        ++shape->monoAt;
        for (int c = 0; c < channels; ++c) out[f * channels + c] = sample;
    }
}

// A track's channel gets its samples from the track: the mixer plays silence on it and this,
// the channel's first effect, writes the track in. Runs in the mixer's thread. A track that has
// ended leaves its channel to be stopped, as a ramp down that has reached silence does.
void WriteTrack(int /*channel*/, void* stream, int length, void* data) {
    auto* shape = static_cast<HgeEngine::ChannelShape*>(data);
    const int frames = length / int(sizeof(int16_t)) / shape->channels;
    if (shape->reader == nullptr ||
        !shape->reader->Read(static_cast<int16_t*>(stream), frames, shape->loop))
        shape->faded.store(true, std::memory_order_release);
}

// The mixer's per-channel effect: scales the channel's samples by its gain and along its
// ramps. Runs in the mixer's thread.
void ShapeChannel(int /*channel*/, void* stream, int length, void* data) {
    auto* shape = static_cast<HgeEngine::ChannelShape*>(data);
    auto* samples = static_cast<int16_t*>(stream);
    const int channels = shape->channels;
    const int frames = length / int(sizeof(int16_t)) / channels;
    const float gain = shape->gain.load(std::memory_order_relaxed);
    const bool down = shape->fadingOut.load(std::memory_order_acquire);
    for (int f = 0; f < frames; ++f) {
        // A new master volume (or sound off) glides in over about the ramp's time.
        if (shape->current != gain)
            shape->current = std::fabs(gain - shape->current) < 1e-6f
                                 ? gain
                                 : shape->current + (gain - shape->current) * shape->glide;
        float g = shape->current;
        if (shape->inPosition < shape->inLength) {
            g *= float(shape->inPosition) / float(shape->inLength);
            ++shape->inPosition;
        }
        if (down) {
            if (shape->outPosition < shape->outLength) {
                g *= 1.0f - float(shape->outPosition) / float(shape->outLength);
                ++shape->outPosition;
            } else {
                g = 0;
            }
        }
        for (int c = 0; c < channels; ++c) {
            int16_t& s = samples[f * channels + c];
            s = int16_t(std::lrint(float(s) * g));
        }
    }
    // Silent from here on: the channel may be stopped without a click.
    if (down && shape->outPosition >= shape->outLength)
        shape->faded.store(true, std::memory_order_release);
}

// The stage after the mix: the mixer's sum, made with headroom, goes back up to the game's
// level through the limiter and the pause fade.
void MasterStage(void* data, Uint8* stream, int length) {
    auto* master = static_cast<hgeSoundMaster*>(data);
    master->Process(reinterpret_cast<int16_t*>(stream),
                    length / int(sizeof(int16_t)) / master->Channels(), 1.0f / kMixHeadroom);
}

// The mixer converts a file into a buffer sized for the conversion's widest step (twice the
// result for the game's mono effects) and keeps all of it; the samples need only their length.
void FitChunk(Mix_Chunk* chunk) {
    if (chunk == nullptr || chunk->allocated == 0 || chunk->alen == 0)
        return;
    if (void* fitted = SDL_realloc(chunk->abuf, chunk->alen))
        chunk->abuf = static_cast<Uint8*>(fitted);
}

// Decodes a sound file into the open mixer's format; null when it does not decode or decodes to
// nothing. The mixer is not safe to decode with from two threads at once (it sets up its format
// converters and decoders lazily, without a lock: loads failed now and then when the packs'
// workers decoded side by side), so one file decodes at a time, on whichever thread, and the
// workers begin only once the window is made (System_Initiate).
std::mutex& OneDecodeAtATime() {
    static std::mutex oneAtATime;
    return oneAtATime;
}

Mix_Chunk* DecodeChunk(const void* data, std::size_t size) {
    Mix_Chunk* chunk = nullptr;
    {
        std::lock_guard<std::mutex> hold(OneDecodeAtATime());
        SDL_RWops* rw = SDL_RWFromConstMem(data, int(std::min<std::size_t>(size, INT32_MAX)));
        if (rw != nullptr)
            chunk = Mix_LoadWAV_RW(rw, 1);
    }
    if (chunk != nullptr && chunk->alen == 0) {
        Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    FitChunk(chunk);
    return chunk;
}

// What the sound decoder makes of a file: a chunk decoded whole, or a long track to decode as
// it plays.
struct DecodedSound {
    Mix_Chunk* chunk = nullptr;
    std::shared_ptr<const hgeStreamTrack> track;
    std::vector<int16_t> mono;
};

// The samples of a stereo chunk whose two sides are the same (a mono file, which the mixer
// stores twice), once; empty for any other.
std::vector<int16_t> OneSideOf(const Mix_Chunk* chunk, int channels) {
    std::vector<int16_t> mono;
    if (channels != 2 || chunk == nullptr || chunk->alen < 4)
        return mono;
    const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
    const std::size_t frames = chunk->alen / 4;
    for (std::size_t f = 0; f < frames; ++f)
        if (samples[2 * f] != samples[2 * f + 1])
            return mono;
    try {
        mono.resize(frames);
    } catch (const std::bad_alloc&) {
        return mono;
    }
    for (std::size_t f = 0; f < frames; ++f) mono[f] = samples[2 * f];
    return mono;
}

bool LooksLikeMp3(const unsigned char* data, std::size_t size) {
    return size >= 3 && ((data[0] == 'I' && data[1] == 'D' && data[2] == '3') ||
                         (data[0] == 0xFF && (data[1] & 0xE0) == 0xE0));
}

// Decodes a sound file for a mixer of the given rate and channels: a long MP3 becomes a track
// when tracks can play (streams), anything else a chunk. Null on both for what does not decode.
DecodedSound* DecodeSound(const void* data, std::size_t size, int rate, int channels,
                          bool streams) {
    DecodedSound sound;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (streams && LooksLikeMp3(bytes, size)) {
        // The mixer decodes MP3 with the same library, which it starts and sets up lazily: a
        // track is read through under the same one-at-a-time rule as a decode.
        std::unique_lock<std::mutex> hold(OneDecodeAtATime());
        auto track = hgeStreamTrack::Make(bytes, size, rate, channels);
        hold.unlock();
        if (track != nullptr && double(track->Frames()) > kStreamSeconds * rate)
            sound.track = std::move(track);
    }
    if (sound.track == nullptr)
        sound.chunk = DecodeChunk(data, size);
    if (streams && sound.chunk != nullptr) {
        sound.mono = OneSideOf(sound.chunk, channels);
        if (!sound.mono.empty()) {
            Mix_FreeChunk(sound.chunk);
            sound.chunk = nullptr;
        }
    }
    if (sound.chunk == nullptr && sound.track == nullptr && sound.mono.empty())
        return nullptr;
    return new (std::nothrow) DecodedSound(std::move(sound));
}

void FreeDecodedSound(void* decoded) {
    auto* sound = static_cast<DecodedSound*>(decoded);
    if (sound != nullptr)
        Mix_FreeChunk(sound->chunk);
    delete sound;
}

}  // namespace

bool HgeEngine::StartTrack(int channel, const Effect& effect, bool loop) {
    if (channel < 0 || std::size_t(channel) >= shapes_.size() || trackSilenceChunk_ == nullptr)
        return false;
    ChannelShape& shape = shapes_[std::size_t(channel)];
    shape.channels = audioChannels_;
    shape.loop = loop;
    shape.reader = std::make_unique<hgeTrackReader>(effect.track);
    return Mix_RegisterEffect(channel, WriteTrack, nullptr, &shape) != 0;
}

bool HgeEngine::StartMono(int channel, const Effect& effect, float pitch,
                          const Mix_Chunk* silence) {
    if (channel < 0 || std::size_t(channel) >= shapes_.size() || silence == nullptr)
        return false;
    ChannelShape& shape = shapes_[std::size_t(channel)];
    shape.channels = audioChannels_;
    shape.mono = effect.mono.data();
    shape.monoFrames = effect.mono.size();
    shape.monoOutFrames = silence->alen / (sizeof(int16_t) * std::size_t(audioChannels_));
    shape.monoAt = 0;
    const int key = int(std::lround(double(pitch) * 1000.0));
    shape.step = key == 1000 ? 1.0 : double(key) / 1000.0;
    return Mix_RegisterEffect(channel, WriteMono, nullptr, &shape) != 0;
}

Mix_Chunk* HgeEngine::MonoSilenceFor(Effect& effect, int pitchKey) {
    auto found = effect.pitched.find(pitchKey);
    if (found != effect.pitched.end())
        return found->second.first;
    // As many frames as a copy at that pitch would hold.
    const double step = pitchKey == 1000 ? 1.0 : double(pitchKey) / 1000.0;
    const std::size_t frames =
        std::max<std::size_t>(1, std::size_t(double(effect.mono.size()) / step));
    const std::size_t bytes = frames * sizeof(int16_t) * std::size_t(audioChannels_);
    if (monoSilence_ == nullptr || bytes > monoSilenceBytes_)
        return nullptr;
    if (effect.pitched.size() >= kMaxPitchedCopies) {
        for (auto& [k, copy] : effect.pitched) Mix_FreeChunk(copy.first);
        effect.pitched.clear();
    }
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(monoSilence_, Uint32(bytes));
    if (chunk != nullptr)
        effect.pitched[pitchKey].first = chunk;
    return chunk;
}

bool HgeEngine::StartShape(int channel, int volume, int group, bool loop) {
    // The shapes were sized with the channels: the mixer holds pointers into them.
    if (channel < 0 || std::size_t(channel) >= shapes_.size() || master_ == nullptr)
        return false;
    ChannelShape& shape = shapes_[std::size_t(channel)];
    shape.gain.store(ChannelGain(volume, group));
    shape.current = shape.gain.load();
    shape.glide = float(1.0 - std::exp(-1.0 / (kRampSeconds / 4 * audioFreq_)));
    shape.channels = audioChannels_;
    shape.inPosition = 0;
    shape.inLength = loop ? std::max(1, int(kRampSeconds * audioFreq_)) : 0;
    shape.outPosition = 0;
    shape.outLength = std::max(1, int(kRampSeconds * audioFreq_));
    shape.fadingOut.store(false);
    shape.faded.store(false);
    shape.registered = Mix_RegisterEffect(channel, ShapeChannel, nullptr, &shape) != 0;
    return shape.registered;
}

float HgeEngine::ChannelGain(int gameVolume, int group) const {
    if (volume_.muted)
        return 0;
    const int groupLevel = group == hgeSoundGroup::Music ? volume_.music : volume_.effects;
    return float(std::clamp(gameVolume, 0, 100)) / 100.0f * float(volume_.level) / 100.0f *
           float(std::clamp(groupLevel, 0, 100)) / 100.0f * kMixHeadroom;
}

void HgeEngine::SetChannelVolume(int channel, int gameVolume, int group) {
    if (channel >= 0 && std::size_t(channel) < shapes_.size() &&
        shapes_[std::size_t(channel)].registered)
        shapes_[std::size_t(channel)].gain.store(ChannelGain(gameVolume, group));
    else
        Mix_Volume(channel, MixerVolume(gameVolume, group));
}

void HgeEngine::StartMasterStage() {
    // The limiter works on the 16-bit samples the mixer was opened with.
    if (audioFormat_ != AUDIO_S16SYS || audioChannels_ <= 0 || audioChannels_ > 8)
        return;
    shapes_ = std::vector<ChannelShape>(std::size_t(Mix_AllocateChannels(-1)));
    master_ = std::make_unique<hgeSoundMaster>(audioFreq_, audioChannels_);
    Mix_SetPostMix(MasterStage, master_.get());
    // Tracks play through the shapes, in one or two channels.
    if (audioChannels_ <= 2) {
        trackSilence_.assign(
            std::size_t(kTrackSilenceSeconds * audioFreq_) * audioChannels_ * sizeof(int16_t), 0);
        trackSilenceChunk_ = Mix_QuickLoad_RAW(trackSilence_.data(), Uint32(trackSilence_.size()));
        monoSilenceBytes_ =
            std::size_t(kMonoSilenceSeconds * audioFreq_) * audioChannels_ * sizeof(int16_t);
        monoSilence_ = static_cast<uint8_t*>(std::calloc(monoSilenceBytes_, 1));
        if (monoSilence_ == nullptr)
            monoSilenceBytes_ = 0;
    }
}

void HgeEngine::StopMasterStage() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_FreeChunk(trackSilenceChunk_);
    trackSilenceChunk_ = nullptr;
    std::free(monoSilence_);
    monoSilence_ = nullptr;
    monoSilenceBytes_ = 0;
    std::vector<uint8_t>().swap(trackSilence_);
    master_.reset();
    shapes_.clear();
}

void HgeEngine::SettleSounds() {
    if (!audioOpen_ || master_ == nullptr)
        return;
    if (realSound_) {
        for (std::size_t c = 0; c < shapes_.size(); ++c) {
            ChannelShape& shape = shapes_[c];
            if (shape.faded.load(std::memory_order_acquire)) {
                shape.faded.store(false);
                Mix_HaltChannel(int(c));
            }
        }
    }
    if (pausePending_ && master_->Silent()) {
        Mix_Pause(-1);
        pausePending_ = false;
    }
    if (!headless_ || !realSound_)
        return;
    // A headless frame that mixes ends once a frame time of sound has gone out since the last
    // one ended: however late the mixer's thread runs, what a frame's sounds do is heard for
    // at least as long as the frames say, less at most one of the mixer's buffers. The mixer
    // counts in whole buffers, so the time is kept from frame to frame rather than from the
    // clock, unless the mixer has run ahead by more than a buffer. A mixer that stops is not
    // waited for longer than a second.
    const double now = double(master_->FramesDone());
    if (!mixStarted_) {
        mixStarted_ = true;
        mixDue_ = now;
    }
    mixDue_ =
        std::max(mixDue_, now - double(mixBufferFrames_)) + double(headlessDelta_) * audioFreq_;
    uint64_t seen = master_->FramesDone();
    int idle = 0;
    while (double(seen) < mixDue_ && idle < 1000) {
        SDL_Delay(1);
        const uint64_t later = master_->FramesDone();
        idle = later == seen ? idle + 1 : 0;
        seen = later;
    }
}

void HgeEngine::AddSoundDecoder() {
    hgePackDecoder decoder;
    decoder.kind = kSoundDecoder;
    decoder.wants = [](const std::string& entry) {
        return hgeHasExtension(entry, ".wav") || hgeHasExtension(entry, ".mp3");
    };
    // Decodes into the open mixer's format, as a load on the caller's thread would.
    const int rate = audioFreq_, channels = audioChannels_;
    const bool streams = trackSilenceChunk_ != nullptr;
    decoder.decode = [rate, channels, streams](const unsigned char* data, std::size_t size) {
        return hgeDecodedPtr(DecodeSound(data, size, rate, channels, streams), FreeDecodedSound);
    };
    packs_.AddDecoder(decoder);
}

HEFFECT HgeEngine::AddEffect(const std::string& file, void* decodedSound) {
    std::unique_ptr<DecodedSound> sound(static_cast<DecodedSound*>(decodedSound));
    if (sound == nullptr)
        return 0;  // not a sound, or decoded to nothing
    HEFFECT handle = nextEffect_++;
    Effect& effect = effects_[handle];
    effect.file = file;
    effect.chunk = sound->chunk;
    effect.track = std::move(sound->track);
    effect.mono = std::move(sound->mono);
    return handle;
}

HEFFECT HgeEngine::Effect_Load(const char* filename, std::size_t size) {
    if (!audioOpen_ || filename == nullptr)
        return 0;
    // With a size the name is the file's bytes already in memory.
    const void* data = filename;
    void* loaded = nullptr;
    std::string name = size == 0 ? filename : "(memory)";
    if (size == 0 && filename[0] != 0 && filename[0] != '/') {
        // Decoded ahead on a pack's worker into the mixer's format.
        hgeDecodedPtr decoded = packs_.TakeDecoded(filename, kSoundDecoder);
        if (decoded)
            return AddEffect(name, decoded.release());
    }
    if (size == 0) {
        loaded = Resource_Load(filename, &size);
        if (loaded == nullptr)
            return 0;
        data = loaded;
    }
    DecodedSound* sound =
        DecodeSound(data, size, audioFreq_, audioChannels_, trackSilenceChunk_ != nullptr);
    Resource_Free(loaded);
    return AddEffect(name, sound);
}

void HgeEngine::Effect_Free(HEFFECT handle) {
    auto it = effects_.find(handle);
    if (it == effects_.end())
        return;
    // Freeing a chunk stops the channels playing it before its samples go; a track's channels
    // are stopped here (their decoders keep the file while they play).
    if (const hgeStreamTrack* track = it->second.track.get()) {
        for (std::size_t c = 0; c < shapes_.size(); ++c)
            if (shapes_[c].reader != nullptr && shapes_[c].reader->Track() == track &&
                Mix_Playing(int(c)) != 0)
                Mix_HaltChannel(int(c));
    }
    for (auto& [key, copy] : it->second.pitched) Mix_FreeChunk(copy.first);
    Mix_FreeChunk(it->second.chunk);
    effects_.erase(it);
}

void HgeEngine::Effect_SetGroup(HEFFECT handle, int group) {
    auto it = effects_.find(handle);
    if (it != effects_.end() && (group == hgeSoundGroup::Effects || group == hgeSoundGroup::Music))
        it->second.group = group;
}

float HgeEngine::ChunkSeconds(const Mix_Chunk* chunk) const {
    if (chunk == nullptr || audioFreq_ <= 0 || audioChannels_ <= 0)
        return 0;
    int bytes = int(SDL_AUDIO_BITSIZE(audioFormat_) / 8);
    return float(double(chunk->alen) / (double(audioFreq_) * audioChannels_ * bytes));
}

float HgeEngine::EffectSeconds(const Effect& effect) const {
    if (effect.track != nullptr)
        return float(double(effect.track->Frames()) / effect.track->Rate());
    if (!effect.mono.empty())
        return audioFreq_ > 0 ? float(double(effect.mono.size()) / audioFreq_) : 0.0f;
    return ChunkSeconds(effect.chunk);
}

float HgeEngine::Effect_GetLength(HEFFECT handle) {
    auto it = effects_.find(handle);
    return it == effects_.end() ? 0.0f : EffectSeconds(it->second);
}

Mix_Chunk* HgeEngine::ChunkFor(Effect& effect, float pitch) {
    int key = int(std::lround(double(pitch) * 1000.0));
    const bool mono = !effect.mono.empty();
    if (mono) {
        if (Mix_Chunk* silence = MonoSilenceFor(effect, key))
            return silence;
    } else if (key == 1000 || audioFormat_ != AUDIO_S16SYS || audioChannels_ <= 0) {
        return effect.chunk;
    }
    auto found = effect.pitched.find(key);
    if (found != effect.pitched.end())
        return found->second.first;
    if (effect.pitched.size() >= kMaxPitchedCopies) {
        for (auto& [k, copy] : effect.pitched) Mix_FreeChunk(copy.first);
        effect.pitched.clear();
    }
    // Playing faster shortens the sound and raises it, as a tape would: linear interpolation
    // between neighbouring frames of the decoded samples. A sound kept in one channel gets a
    // copy in both when it plays longer than its silence reaches.
    const int channels = audioChannels_;
    const int sides = mono ? 1 : channels;
    const int16_t* in =
        mono ? effect.mono.data() : reinterpret_cast<const int16_t*>(effect.chunk->abuf);
    const std::size_t inFrames =
        mono ? effect.mono.size() : effect.chunk->alen / (sizeof(int16_t) * channels);
    if (inFrames == 0)
        return effect.chunk;
    const double step = double(key) / 1000.0;
    const std::size_t outFrames = std::max<std::size_t>(1, std::size_t(double(inFrames) / step));
    auto& entry = effect.pitched[key];
    std::vector<uint8_t>& buffer = entry.second;
    try {
        buffer.resize(outFrames * channels * sizeof(int16_t));
    } catch (const std::bad_alloc&) {
        effect.pitched.erase(key);
        return effect.chunk;
    }
    int16_t* out = reinterpret_cast<int16_t*>(buffer.data());
    for (std::size_t i = 0; i < outFrames; ++i) {
        double at = double(i) * step;
        std::size_t i0 = std::min(std::size_t(at), inFrames - 1);
        std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        double frac = at - double(i0);
        for (int c = 0; c < channels; ++c) {
            const int side = c % sides;
            double s = in[i0 * sides + side] * (1.0 - frac) + in[i1 * sides + side] * frac;
            out[i * channels + c] = int16_t(std::clamp(s, -32768.0, 32767.0));
        }
    }
    entry.first = Mix_QuickLoad_RAW(buffer.data(), Uint32(buffer.size()));
    if (entry.first == nullptr) {
        effect.pitched.erase(key);
        return effect.chunk;
    }
    return entry.first;
}

HCHANNEL HgeEngine::Effect_PlayEx(HEFFECT handle, int volume, int pan, float pitch, bool loop) {
    auto it = effects_.find(handle);
    if (it == effects_.end())
        return 0;
    Effect& effect = it->second;
    if (headless_)
        soundLog_.push_back(
            {effect.file, volume, pan, pitch, loop, MixerVolume(volume, effect.group)});
    volume = std::clamp(volume, 0, 100);
    pan = std::clamp(pan, -100, 100);
    if (!(pitch > 0.0f))
        pitch = 1.0f;  // also catches NaN
    pitch = std::clamp(pitch, 0.05f, 20.0f);
    // A track plays at its own pitch.
    Mix_Chunk* chunk = effect.track != nullptr ? trackSilenceChunk_ : ChunkFor(effect, pitch);
    if (!realSound_) {
        // Nothing is heard; the channel only remembers what it was given.
        unsigned slot = nextVirtualChannel_++ % 64;
        virtualChannels_[slot].length =
            effect.track != nullptr ? EffectSeconds(effect) : ChunkSeconds(chunk);
        return HCHANNEL(slot + 1);
    }
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        // Every channel busy: the oldest sound gives way to the new one.
        channel = Mix_GroupOldest(-1);
        if (channel < 0)
            return 0;
        Mix_HaltChannel(channel);
    }
    // The channel keeps the game's volume so a change of the master volume can rescale it.
    if (std::size_t(channel) < channelVolumes_.size()) {
        channelVolumes_[std::size_t(channel)] = volume;
        channelGroups_[std::size_t(channel)] = effect.group;
    }
    // The channel is free: no effect of its last sound runs on it any more.
    if (std::size_t(channel) < shapes_.size())
        shapes_[std::size_t(channel)].reader.reset();
    // A track's decoder, or the writer of a sound kept in one channel, comes first, so the pan
    // and the shape work on the sound's samples.
    if (std::size_t(channel) < shapes_.size())
        shapes_[std::size_t(channel)].mono = nullptr;
    if (effect.track != nullptr && !StartTrack(channel, effect, loop))
        return 0;
    if (chunk == nullptr)
        return 0;
    const bool writesMono =
        !effect.mono.empty() && monoSilence_ != nullptr && chunk->abuf == monoSilence_;
    if (writesMono && !StartMono(channel, effect, pitch, chunk))
        return 0;
    Uint8 left = pan <= 0 ? 255 : Uint8(255 * (100 - pan) / 100);
    Uint8 right = pan >= 0 ? 255 : Uint8(255 * (100 + pan) / 100);
    Mix_SetPanning(channel, left, right);
    // The shape gives the volume, finer than the mixer's 128 steps; registered before the
    // channel plays, so the mixer never runs a buffer of it unshaped.
    if (StartShape(channel, volume, effect.group, loop))
        Mix_Volume(channel, MIX_MAX_VOLUME);
    else
        Mix_Volume(channel, MixerVolume(volume, effect.group));
    channel = Mix_PlayChannel(channel, chunk, loop || effect.track != nullptr ? -1 : 0);
    return channel < 0 ? 0 : HCHANNEL(channel + 1);
}

float HgeEngine::Channel_GetLength(HCHANNEL channel) {
    if (channel == 0)
        return 0;
    if (!realSound_)
        return channel <= 64 ? virtualChannels_[channel - 1].length : 0.0f;
    if (!audioOpen_)
        return 0;
    int index = int(channel - 1);
    if (index >= Mix_AllocateChannels(-1) || Mix_Playing(index) == 0)
        return 0;
    if (std::size_t(index) < shapes_.size() && shapes_[std::size_t(index)].reader != nullptr) {
        const hgeStreamTrack* track = shapes_[std::size_t(index)].reader->Track();
        return float(double(track->Frames()) / track->Rate());
    }
    return ChunkSeconds(Mix_GetChunk(index));
}

void HgeEngine::Channel_StopAll() {
    if (headless_)
        ++stopAllCount_;
    if (!audioOpen_ || !realSound_)
        return;
    // Each sound dies away over a few milliseconds, then its channel stops (SettleSounds,
    // once the mixer has played the ramp down); a cut from full strength to silence would
    // click.
    const int channels = std::min(Mix_AllocateChannels(-1), int(shapes_.size()));
    for (int c = 0; c < channels; ++c) {
        ChannelShape& shape = shapes_[std::size_t(c)];
        if (Mix_Playing(c) == 0 || shape.fadingOut.load())
            continue;
        if (!shape.registered) {
            Mix_HaltChannel(c);
            continue;
        }
        shape.outPosition = 0;
        shape.fadingOut.store(true, std::memory_order_release);
    }
    if (shapes_.empty())
        Mix_HaltChannel(-1);
}
