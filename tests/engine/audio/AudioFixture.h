/*
 * Gives audio tests an engine whose assets root is an empty temporary directory, and a way to make
 * sounds in it. The constructor remembers the old root before replacing it, and the destructor
 * puts it back before deleting the directory. Tests call WriteWav first and then load the clip by
 * the same path without extension.
 */
#pragma once

#include "tests/support/EngineFixture.h"
#include "engine/res/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

// An engine with the assets root moved to a fresh temporary directory, put back afterwards.
class AudioFixture : public EngineFixture {
protected:
    AudioFixture() : previousRoot_(Resources::Root()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep runs in parallel apart; whatever an earlier run left
        // under the same name is removed first.
        root = std::filesystem::temp_directory_path() /
               ("orvane-audio-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "Audio");
        Resources::Root(root);
    }
    ~AudioFixture() override {
        Resources::Root(previousRoot_);
        std::filesystem::remove_all(root);
    }

    // Writes a WAV of seconds of 8-bit mono sound at 8 kHz under the assets root; path without extension.
    void WriteWav(const std::string& path, double seconds) {
        const std::uint32_t rate = 8000;
        const auto samples = static_cast<std::uint32_t>(seconds * rate);
        std::vector<unsigned char> bytes;
        // WAV stores its numbers with the lowest byte first, whatever the host's byte order.
        auto u32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) bytes.push_back((v >> (8 * i)) & 0xff);
        };
        auto u16 = [&](std::uint16_t v) {
            bytes.push_back(v & 0xff);
            bytes.push_back(v >> 8);
        };
        auto text = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
        text("RIFF");
        // This size leaves out the first 8 bytes of the 44-byte header: half a second is 4000
        // samples, so 4036.
        u32(36 + samples);
        text("WAVE");
        text("fmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        // Bytes per second equal the rate, as a sample is one byte.
        u32(rate);
        u16(1);
        u16(8);
        text("data");
        u32(samples);
        for (std::uint32_t i = 0; i < samples; ++i) bytes.push_back((i / 10) % 2 ? 160 : 96);  // a 400 Hz square
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / (path + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path root;

private:
    std::filesystem::path previousRoot_;
};

}  // namespace engine::testing
