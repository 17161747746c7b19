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
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace

FrameBenchmark::FrameBenchmark(long frames) : frames_(frames), cpuAtStart_(CpuSeconds()) {}

std::optional<engine::Vec2> FrameBenchmark::TapPoint(long frame, const scene_content::GameplayScene& game) {
    if (frame % kFramesBetweenTaps != 0 || !game.level || !game.mainCamera) return std::nullopt;
    const auto& cells = game.level->Slots();
    for (std::size_t tried = 0; tried < cells.size(); ++tried) {
        const Slot* cell = cells[nextCell_++ % cells.size()].Get();
        const Character* passenger = cell ? cell->CharacterInTop() : nullptr;
        if (!passenger) continue;
        const engine::Vec3 screen = game.mainCamera->WorldToScreenPoint(passenger->node().position());
        return engine::Vec2(screen.x, screen.y);
    }
    return std::nullopt;
}

void FrameBenchmark::AddFrame(double frameSeconds, double logicSeconds) {
    frameSeconds_.push_back(frameSeconds);
    logicSeconds_.push_back(logicSeconds);
}

std::string FrameBenchmark::Report() const {
    const std::size_t skip = std::min(kWarmUpFrames, frameSeconds_.size() / 2);
    const std::vector<double> frames(frameSeconds_.begin() + static_cast<long>(skip), frameSeconds_.end());
    const std::vector<double> logic(logicSeconds_.begin() + static_cast<long>(skip), logicSeconds_.end());
    const double slowest = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    const double median = Median(frames);
    const double busiestLogic = logic.empty() ? 0 : *std::max_element(logic.begin(), logic.end());
    const double cpuPerFrame = frameSeconds_.empty() ? 0 : (CpuSeconds() - cpuAtStart_) / frameSeconds_.size();
    return fmt::format(
        "{{\"frames\":{},\"fps_min\":{:.1f},\"fps_median\":{:.1f},\"cpu_ms_per_frame\":{:.2f},"
        "\"logic_us_median\":{:.1f},\"logic_us_max\":{:.1f},\"peak_mb\":{:.1f}}}",
        frameSeconds_.size(), slowest > 0 ? 1.0 / slowest : 0.0, median > 0 ? 1.0 / median : 0.0, cpuPerFrame * 1e3,
        Median(logic) * 1e6, busiestLogic * 1e6, PeakMegabytes());
}

}  // namespace desktop
