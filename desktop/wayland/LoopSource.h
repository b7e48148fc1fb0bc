#pragma once
// A connection beside the compositor's that the Wayland loop also waits on: what arrives on it
// wakes the creature (the GNOME Shell extension's word that the windows changed).

namespace quop {

class TLoopSource {
public:
    virtual ~TLoopSource() = default;
    // Its descriptor (-1: none now) and what to wait for on it.
    virtual int Fd() const = 0;
    virtual short Events() const = 0;
    // Handles what arrived, without waiting; whether it changes what the ticks see.
    virtual bool Dispatch() = 0;
};

} // namespace quop
