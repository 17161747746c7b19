#pragma once
// What a --benchmark-frames run measures: the time of each frame from one present to the
// next, the game logic's share of it, the process's CPU time and its peak memory. It also
// plays: every half second of frames it presses the pointer on the next passenger of the
// board, so that passengers and buses move while the frames are timed.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "app/scene/gameplay_scene.hpp"
#include "engine/math.hpp"

namespace desktop {

class FrameBenchmark {
public:
    explicit FrameBenchmark(long frames);

    // The screen point to press in this frame, if any (the pointer is let go the frame after).
    std::optional<engine::Vec2> TapPoint(long frame, const scene_content::GameplayScene& game);
    void AddFrame(double frameSeconds, double logicSeconds);
    bool Done() const { return static_cast<long>(frameSeconds_.size()) >= frames_; }
    // One JSON line: frames a second (min, median), CPU and logic time a frame, peak memory.
    std::string Report() const;

private:
    long frames_;
    std::size_t nextCell_ = 0;
    std::vector<double> frameSeconds_;
    std::vector<double> logicSeconds_;
    double cpuAtStart_;
};

}  // namespace desktop
