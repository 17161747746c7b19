#pragma once
// Game time (scaled by timeScale, which the game leaves at 1) and real time, both stopped
// while the game is paused.
namespace engine {

enum class TimeKind { Game, Real };

class Clock {
public:
    // Advances both clocks by one frame of `realDelta` seconds.
    void Advance(double realDelta);

    double time() const { return time_; }          // game time, seconds since start
    double realTime() const { return realTime_; }  // real time, seconds since start
    double Now(TimeKind kind) const { return kind == TimeKind::Game ? time_ : realTime_; }
    float deltaTime() const { return deltaTime_; }            // this frame, game time
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // this frame, real time
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    long frameCount() const { return frameCount_; }
    // While paused neither clock moves: every tween, delayed call and routine waits, and
    // frames still run (input and the interface go on).
    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

private:
    double time_ = 0;
    double realTime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    long frameCount_ = 0;
    bool paused_ = false;
};

}  // namespace engine
