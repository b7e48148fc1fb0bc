#include "desktop/linux/Sound.h"

#include "assets/Wave.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <limits>
#include <string>
#include <sys/stat.h>

namespace quop {

namespace {

constexpr const char* SdlLibrary = "libSDL2-2.0.so.0";
constexpr int QuietTicksBeforeClose = 60; // three seconds of silence

bool Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0;
}

// Whether anything could play a sound: a sound server's socket, a sound card, or a driver chosen
// by the user for SDL. Without one, loading SDL and its sound libraries would buy only silence.
bool SoundOutputMayExist() {
    if (std::getenv("SDL_AUDIODRIVER") || std::getenv("PULSE_SERVER")) return true;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::string dir(runtime);
        if (Exists(dir + "/pulse/native") || Exists(dir + "/pipewire-0")) return true;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", error))
        if (entry.path().filename().string().starts_with("pcm")) return true;
    return false;
}

} // namespace

// The few SDL functions the croaks need, looked up in the library loaded at the first croak.
struct TSound::TSdl {
    void* Library = nullptr;
    SDL_AudioDeviceID Device = 0;
    SDL_AudioSpec DeviceSpec{};

#define QUOP_SDL_FUNCTION(name) decltype(&::name) name = nullptr
    QUOP_SDL_FUNCTION(SDL_SetHint);
    QUOP_SDL_FUNCTION(SDL_InitSubSystem);
    QUOP_SDL_FUNCTION(SDL_QuitSubSystem);
    QUOP_SDL_FUNCTION(SDL_OpenAudioDevice);
    QUOP_SDL_FUNCTION(SDL_CloseAudioDevice);
    QUOP_SDL_FUNCTION(SDL_PauseAudioDevice);
    QUOP_SDL_FUNCTION(SDL_QueueAudio);
    QUOP_SDL_FUNCTION(SDL_ClearQueuedAudio);
    QUOP_SDL_FUNCTION(SDL_GetQueuedAudioSize);
    QUOP_SDL_FUNCTION(SDL_RWFromConstMem);
    QUOP_SDL_FUNCTION(SDL_LoadWAV_RW);
    QUOP_SDL_FUNCTION(SDL_FreeWAV);
    QUOP_SDL_FUNCTION(SDL_BuildAudioCVT);
    QUOP_SDL_FUNCTION(SDL_ConvertAudio);
#undef QUOP_SDL_FUNCTION

    bool Load() {
        Library = dlopen(SdlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!Library) return false;
        bool all = true;
        auto find = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(Library, name));
            all = all && function != nullptr;
        };
        find(SDL_SetHint, "SDL_SetHint");
        find(SDL_InitSubSystem, "SDL_InitSubSystem");
        find(SDL_QuitSubSystem, "SDL_QuitSubSystem");
        find(SDL_OpenAudioDevice, "SDL_OpenAudioDevice");
        find(SDL_CloseAudioDevice, "SDL_CloseAudioDevice");
        find(SDL_PauseAudioDevice, "SDL_PauseAudioDevice");
        find(SDL_QueueAudio, "SDL_QueueAudio");
        find(SDL_ClearQueuedAudio, "SDL_ClearQueuedAudio");
        find(SDL_GetQueuedAudioSize, "SDL_GetQueuedAudioSize");
        find(SDL_RWFromConstMem, "SDL_RWFromConstMem");
        find(SDL_LoadWAV_RW, "SDL_LoadWAV_RW");
        find(SDL_FreeWAV, "SDL_FreeWAV");
        find(SDL_BuildAudioCVT, "SDL_BuildAudioCVT");
        find(SDL_ConvertAudio, "SDL_ConvertAudio");
        if (!all) return false;
        // The program's own signal handling stays as it is.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }

    bool Open(const SDL_AudioSpec& wanted) {
        SDL_AudioSpec spec = wanted;
        spec.samples = 1024;
        spec.callback = nullptr; // queued, not pulled
        Device = SDL_OpenAudioDevice(nullptr, 0, &spec, &DeviceSpec, 0);
        return Device != 0;
    }

    void Close() {
        if (Device) SDL_CloseAudioDevice(Device);
        Device = 0;
    }

    ~TSdl() {
        if (!Library) return;
        Close();
        if (SDL_QuitSubSystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        dlclose(Library);
    }
};

TSound::TSound() = default;

TSound::~TSound() = default;

bool TSound::Ready() {
    if (FSilenced) return false;
    if (!FSdl) {
        if (!SoundOutputMayExist()) {
            Silence();
            return false;
        }
        FSdl = std::make_unique<TSdl>();
        if (!FSdl->Load()) {
            Silence();
            return false;
        }
    }
    return true;
}

void TSound::Silence() {
    FSdl.reset();
    FSilenced = true;
}

void TSound::Play(std::string_view name) {
    const auto slot = std::find(WaveNames.begin(), WaveNames.end(), name);
    if (slot == WaveNames.end()) return;
    const std::vector<std::byte>& wave = FWaves[static_cast<std::size_t>(slot - WaveNames.begin())];
    if (wave.empty() || !Ready()) return;
    TSdl& sdl = *FSdl;

    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!sdl.SDL_LoadWAV_RW(sdl.SDL_RWFromConstMem(wave.data(), static_cast<int>(wave.size())), 1, &spec,
                            &samples, &length))
        return; // not a sound SDL can play: nothing, as a failed PlaySound does
    if (!sdl.Device && !sdl.Open(spec)) {
        sdl.SDL_FreeWAV(samples);
        Silence();
        return;
    }
    // Croaks made for another format are converted to the device's.
    SDL_AudioCVT cvt{};
    std::vector<Uint8> converted;
    const Uint8* data = samples;
    const int built =
        sdl.SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, sdl.DeviceSpec.format,
                              sdl.DeviceSpec.channels, sdl.DeviceSpec.freq);
    if (built > 0) {
        converted.assign(samples, samples + length);
        converted.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
        cvt.buf = converted.data();
        cvt.len = static_cast<int>(length);
        if (sdl.SDL_ConvertAudio(&cvt) == 0) {
            data = converted.data();
            length = static_cast<Uint32>(cvt.len_cvt);
        } else {
            length = 0;
        }
    } else if (built < 0) {
        length = 0;
    }
    sdl.SDL_ClearQueuedAudio(sdl.Device);
    if (length > 0 && sdl.SDL_QueueAudio(sdl.Device, data, length) == 0) FQueuedBytes += length;
    sdl.SDL_PauseAudioDevice(sdl.Device, 0);
    sdl.SDL_FreeWAV(samples);
    FQuietTicks = 0;
}

int TSound::TicksUntilIdleClose() const {
    if (!FSdl || !FSdl->Device) return std::numeric_limits<int>::max();
    return std::max(1, QuietTicksBeforeClose - FQuietTicks);
}

void TSound::Idle() {
    if (!FSdl || !FSdl->Device) return;
    if (FSdl->SDL_GetQueuedAudioSize(FSdl->Device) > 0) {
        FQuietTicks = 0;
    } else if (++FQuietTicks >= QuietTicksBeforeClose) {
        FSdl->Close();
    }
}

} // namespace quop
