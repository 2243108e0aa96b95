#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/res/Resources.h"

#include <SDL_mixer.h>

#include <cstdint>
#include <fstream>
#include <map>

namespace engine {
namespace {

std::uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// Seconds of sound in a WAV file read from its header; 0 when it can not tell.
float WavLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::string_view(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE")
        return 0;
    std::uint32_t byteRate = 0;
    unsigned char head[8];
    // At most a few dozen chunks before the data in any real file.
    for (int i = 0; i < 64 && in.read(reinterpret_cast<char*>(head), 8); ++i) {
        const std::string_view id(reinterpret_cast<char*>(head), 4);
        const std::uint32_t size = Le32(head + 4);
        if (id == "fmt " && size >= 16) {
            unsigned char fmt[16];
            if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = Le32(fmt + 8);
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (id == "data") {
            return byteRate > 0 ? float(double(size) / byteRate) : 0.0f;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

std::map<std::string, std::weak_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view path) {
    // The resource loader's rules: refused paths are logged there; a missing clip gives none quietly.
    const std::filesystem::path file = Resources::FindFile(path, {".wav", ".ogg", ".mp3"});
    if (file.empty()) return nullptr;

    // Cached by file, so that a run that moves the assets root never gets a clip of the old one.
    const std::string key = file.string();
    auto cached = Cache().find(key);
    if (cached != Cache().end())
        if (auto clip = cached->second.lock()) return clip;

    std::shared_ptr<AudioClip> clip(new AudioClip(std::string(path), file));
    if (!AudioOutput::IsSilent()) {
        clip->chunk_ = Mix_LoadWAV(file.string().c_str());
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
        clip->length_ = WavLength(file);
    }
    Cache().insert_or_assign(key, clip);
    return clip;
}

AudioClip::~AudioClip() {
    if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
}

}  // namespace engine
