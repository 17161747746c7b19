/*
 * Chooses the taps that keep the board moving during a timed run, collects the time of each frame,
 * and sums the run up as JSON. The caller asks for a tap, runs the frame, then adds its times
 * until the asked number is reached. CPU time is counted from construction, so the object should
 * be made just before the loop.
 */
#include "app/desktop/frame_benchmark.hpp"

#include <sys/resource.h>

#include <algorithm>

#include <fmt/format.h>

#include "board/level.hpp"
#include "board/slot.hpp"
#include "engine/camera.hpp"

namespace desktop {

namespace {

constexpr long kFramesBetweenTaps = 30;
constexpr std::size_t kWarmUpFrames = 10;  // shader compilation and first uploads are start-up

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);  // every thread of the process, the renderer's included
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives the peak in kilobytes.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Takes a copy because it sorts, which leaves the caller's frame order alone. An even count
// averages the middle two: 1, 2, 4, 9 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

FrameBenchmark::FrameBenchmark(long frames) : frameCount_(frames), cpuAtStart_(CpuSeconds()) {}

std::optional<engine::Vec2> FrameBenchmark::TapPoint(long frame, const scene_content::GameplayScene& game) {
    // Frames are numbered from 1, so the first tap falls on frame 30.
    if (frame % kFramesBetweenTaps != 0 || !game.level || !game.mainCamera) return std::nullopt;
    const auto& cells = game.level->Slots();
    for (std::size_t tried = 0; tried < cells.size(); ++tried) {
        // The position outlives the call, so the next tap goes on from the following slot and the
        // taps go round the board. One call looks at each slot at most once and gives up when no
        // slot has a passenger on top.
        const Slot* cell = cells[nextCell_++ % cells.size()].Get();
        const Character* passenger = cell ? cell->CharacterInTop() : nullptr;
        if (!passenger) continue;
        const engine::Vec3 screen = game.mainCamera->WorldToScreenPoint(passenger->node().position());
        return engine::Vec2(screen.x, screen.y);
    }
    return std::nullopt;
}

void FrameBenchmark::AddFrame(const Frame& frame) { frames_.push_back(frame); }

std::string FrameBenchmark::Report() const {
    // A short run skips at most half its frames: 8 frames skip 4, 100 skip 10. Any run with a
    // frame thus keeps at least one to measure.
    const std::size_t skip = std::min(kWarmUpFrames, frames_.size() / 2);
    std::vector<double> seconds, logic, present;
    for (std::size_t i = skip; i < frames_.size(); ++i) {
        seconds.push_back(frames_[i].seconds);
        logic.push_back(frames_[i].logicSeconds);
        present.push_back(frames_[i].presentSeconds);
    }
    const auto slowest = std::max_element(frames_.begin() + static_cast<long>(skip), frames_.end(),
                                          [](const Frame& a, const Frame& b) { return a.seconds < b.seconds; });
    const Frame worst = slowest != frames_.end() ? *slowest : Frame{0, 0, 0, false};
    const double median = Median(seconds);
    const double busiestLogic = logic.empty() ? 0 : *std::max_element(logic.begin(), logic.end());
    // The CPU time includes the warm-up, so it is divided by all frames, not just the measured
    // ones.
    const double cpuPerFrame = frames_.empty() ? 0 : (CpuSeconds() - cpuAtStart_) / static_cast<double>(frames_.size());
    // Doubled braces are literal ones to fmt. The lowest rate comes from the slowest frame: 0.025
    // seconds gives 40. The slowest frame's number counts from the start of the run, warm-up
    // included, to agree with the loop's numbering; 0 means no frames.
    return fmt::format(
        "{{\"frames\":{},\"fps_min\":{:.1f},\"fps_median\":{:.1f},\"cpu_ms_per_frame\":{:.2f},"
        "\"logic_us_median\":{:.1f},\"logic_us_max\":{:.1f},\"present_ms_median\":{:.2f},\"peak_mb\":{:.1f},"
        "\"slowest\":{{\"frame\":{},\"ms\":{:.2f},\"logic_ms\":{:.2f},\"present_ms\":{:.2f},\"tapped\":{}}}}}",
        frames_.size(), worst.seconds > 0 ? 1.0 / worst.seconds : 0.0, median > 0 ? 1.0 / median : 0.0,
        cpuPerFrame * 1e3, Median(logic) * 1e6, busiestLogic * 1e6, Median(present) * 1e3, PeakMegabytes(),
        slowest != frames_.end() ? std::distance(frames_.begin(), slowest) + 1 : 0, worst.seconds * 1e3,
        worst.logicSeconds * 1e3, worst.presentSeconds * 1e3, worst.tapped);
}

}  // namespace desktop
