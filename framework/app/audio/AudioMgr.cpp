#include "framework/app/audio/AudioMgr.h"

// NOTE: a source whose object is gone is skipped rather than failing: the manager outlives scene objects only in
// a shutdown, when nothing should be played or stopped any more.

void AudioMgr::Init(const Config& cfg) {
    bgmAs = cfg.bgmAs;
    seAs = cfg.seAs;
    bgmClips = cfg.bgmClips;
    seClips = cfg.seClips;
    if (bgmAs) bgmAs->PlayOnAwake(false);
    if (seAs) seAs->PlayOnAwake(false);
    if (bgmAs) bgmAs->Loop(true);
}

void AudioMgr::mute(bool value) {
    _mute = value;
    if (value)
        StopAll();
    else
        PlayBgm();
}

void AudioMgr::tempMute(bool value) {
    if (value == _tempMute) return;
    _tempMute = value;
    if (_mute) return;
    if (value)
        PauseAll();
    else
        PlayBgm();
}

void AudioMgr::PlayBgm() {
    if (_mute || _tempMute || !bgmAs || !bgmAs->Clip()) return;
    bgmAs->Play();
}

void AudioMgr::PlayBgm(std::string_view name) {
    if (_mute || _tempMute || !bgmAs) return;
    bgmAs->Stop();
    bgmAs->Clip(GetBgmClip(name));
    if (bgmAs->Clip()) bgmAs->Play();  // no clip: left stopped and empty (Play would only warn)
}

void AudioMgr::PauseBgm() {
    if (bgmAs) bgmAs->Pause();
}

void AudioMgr::StopBgm() {
    if (bgmAs) bgmAs->Stop();
}

void AudioMgr::PlaySe(std::string_view name) {
    if (_mute || _tempMute || !seAs) return;
    seAs->PlayOneShot(GetSeClip(name));
}

void AudioMgr::PauseAll() {
    if (seAs) seAs->Stop();
    if (bgmAs) bgmAs->Pause();
}

void AudioMgr::StopAll() {
    if (seAs) seAs->Stop();
    if (bgmAs) bgmAs->Stop();
}

std::shared_ptr<engine::AudioClip> AudioMgr::GetBgmClip(std::string_view name) {
    return _temp = Lookup(bgmClips, name);
}

std::shared_ptr<engine::AudioClip> AudioMgr::GetSeClip(std::string_view name) { return _temp = Lookup(seClips, name); }

std::shared_ptr<engine::AudioClip> AudioMgr::Lookup(const std::shared_ptr<const ClipTable>& table,
                                                    std::string_view name) {
    if (!table) return nullptr;
    auto it = table->find(name);
    return it == table->end() ? nullptr : it->second;
}
