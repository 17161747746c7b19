#pragma once
// The haptics device: a global enable switch and preset patterns.
#include <vector>

namespace engine {

enum class HapticPreset { SoftImpact, MediumImpact, HeavyImpact, Success };

class HapticsDevice {
public:
    virtual ~HapticsDevice() = default;
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool Enabled() const = 0;
    // Plays the preset when enabled; does nothing otherwise.
    virtual void Play(HapticPreset preset) = 0;
};

// Records every request, and whether the device was enabled at the time.
class RecordingHapticsDevice final : public HapticsDevice {
public:
    struct Request {
        HapticPreset preset;
        bool felt;
    };
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    void Play(HapticPreset preset) override { requests_.push_back({preset, enabled_}); }

    const std::vector<Request>& Requests() const { return requests_; }
    int Count(HapticPreset preset) const;

private:
    std::vector<Request> requests_;
    bool enabled_ = false;
};

}  // namespace engine
