#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

// A sound loaded by resource path: a path under the assets root without extension ("Audio/Bgm/home"), found as
// .wav, .ogg or .mp3 in that order, checked and read by the resource loader's rules (Resources::ReadFileBytes: a path
// or a link that leaves the root loads nothing, with an error) and decoded from the bytes of the file that was
// checked. Shared by every source that plays it; freed when the last holder lets go.
// - With the device open the sound is decoded in full; silent, only its length is read (from WAV files; other
//   formats have a length of 0, unknown, while silent). A clip loaded while silent stays silent: open the device
//   before loading.
class AudioClip {
public:
    // The clip at path (one per root and path while held anywhere). None when there is no such sound (nothing logged, as
    // for every resource), when the path is refused (logged by the loader), or when the file can not be decoded
    // (error logged).
    static std::shared_ptr<AudioClip> Load(std::string_view path);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return path_; }
    const std::filesystem::path& File() const { return file_; }
    // Seconds; 0 when unknown.
    float Length() const { return length_; }
    // The decoded sound; null while silent.
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    AudioClip(std::string path, std::filesystem::path file) : path_(std::move(path)), file_(std::move(file)) {}

    std::string path_;
    std::filesystem::path file_;
    float length_ = 0;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace engine
