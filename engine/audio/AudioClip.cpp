#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/res/Resources.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {
namespace {

std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Seconds of sound in WAV bytes, read from the header; 0 when it can not tell.
float WavLength(std::string_view bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return 0;
    std::uint32_t byteRate = 0;
    std::size_t at = 12;
    // At most a few dozen chunks before the data in any real file.
    for (int i = 0; i < 64 && bytes.size() - at >= 8; ++i) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Le32(data + at + 4);
        at += 8;
        if (id == "data") return byteRate > 0 ? float(double(size) / byteRate) : 0.0f;
        if (id == "fmt " && size >= 16) {
            if (bytes.size() - at < 16) return 0;
            byteRate = Le32(data + at + 8);
        }
        const std::size_t skip = std::size_t(size) + (size & 1);
        if (skip > bytes.size() - at) return 0;
        at += skip;
    }
    return 0;
}

// Clips held anywhere, by assets root and resource path, so that a run that moves the root never gets a clip of the
// old one.
using ClipKey = std::pair<std::filesystem::path, std::string>;

std::map<ClipKey, std::weak_ptr<AudioClip>>& Cache() {
    static std::map<ClipKey, std::weak_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    ClipKey key{Resources::Root(), std::string(path)};
    auto cached = Cache().find(key);
    if (cached != Cache().end())
        if (auto clip = cached->second.lock()) return clip;

    // The resource loader's rules: refused paths are logged there; a missing clip gives none quietly. The sound is
    // decoded from the bytes of the file that was checked, never opened again by name.
    std::filesystem::path file;
    const std::optional<std::string> bytes = Resources::ReadFileBytes(path, {".wav", ".ogg", ".mp3"}, &file);
    if (!bytes) return nullptr;

    std::shared_ptr<AudioClip> clip(new AudioClip(std::string(path), file));
    if (!AudioOutput::IsSilent()) {
        if (bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            Log::Error("audio: clip [{}] is too large to decode, loading nothing", path);
            return nullptr;
        }
        clip->chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
        if (clip->chunk_ == nullptr) {
            Log::Error("audio: clip [{}] can not be decoded ({}), loading nothing", path, Mix_GetError());
            return nullptr;
        }
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency > 0 && channels > 0) {
            const double bytesPerFrame = double(SDL_AUDIO_BITSIZE(format) / 8 * channels);
            clip->length_ = float(double(clip->chunk_->alen) / bytesPerFrame / frequency);
        }
    } else if (file.extension() == ".wav") {
        clip->length_ = WavLength(*bytes);
    }
    Cache().insert_or_assign(std::move(key), clip);
    return clip;
}

AudioClip::~AudioClip() {
    if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
}

}  // namespace engine
