#pragma once
// What a --benchmark-frames run measures: the time of each frame from one present to the
// next, the game logic's share of it and the wait for the present (with a software
// renderer, for its threads to finish the picture), the process's CPU time and its peak
// memory; and what the slowest frame spent. It also plays: every half second of frames it
// presses the pointer on the next passenger of the board, so that passengers and buses
// move while the frames are timed.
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
    struct Frame {
        double seconds;         // from the last present to this one
        double logicSeconds;    // the scene's tick
        double presentSeconds;  // the swap
        bool tapped;            // the pointer went down on a passenger
    };
    void AddFrame(const Frame& frame);
    bool Done() const { return static_cast<long>(frames_.size()) >= frameCount_; }
    // One JSON line: frames a second (min, median), CPU, logic and present time a frame,
    // peak memory, and the slowest frame's number, logic and present time and whether it tapped.
    std::string Report() const;

private:
    long frameCount_;
    std::size_t nextCell_ = 0;
    std::vector<Frame> frames_;
    double cpuAtStart_;
};

}  // namespace desktop
