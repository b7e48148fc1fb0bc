#pragma once
// The croaks, played through SDL2's audio. The SDL library is loaded when the first croak plays
// and the device is opened then, so a creature that never croaks carries no sound libraries; no
// library or no device means silence. A croak cuts off the one still playing.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace quop {

class TSound {
public:
    TSound();
    ~TSound();
    TSound(const TSound&) = delete;
    TSound& operator=(const TSound&) = delete;

    // The three croaks' RIFF WAVE bytes, in the order of WaveNames; an empty one plays nothing.
    void SetWaves(std::array<std::vector<std::byte>, 3> waves) { FWaves = std::move(waves); }
    // Starts the named croak and returns at once.
    void Play(std::string_view name);
    // Called once a tick: closes the device after a quiet while, so no audio thread runs idle.
    void Idle();
    // Ticks until Idle may close the open device; none is waited for when it is closed.
    int TicksUntilIdleClose() const;

    // After the library or the device failed: silent from then on.
    bool Silenced() const { return FSilenced; }
    // Bytes queued to the device so far, for tests.
    std::size_t QueuedBytes() const { return FQueuedBytes; }

private:
    struct TSdl;
    bool Ready();
    void Silence();

    std::array<std::vector<std::byte>, 3> FWaves;
    std::unique_ptr<TSdl> FSdl;
    bool FSilenced = false;
    int FQuietTicks = 0;
    std::size_t FQueuedBytes = 0;
};

} // namespace quop
