/*
 * Keeps the registered objects in a dense rectangle of entries and answers route questions on it
 * in two ways. GetShortPath runs a depth-first search from one cell and returns the cells to walk.
 * FindWaysOut spreads backwards from the exits and marks in one pass which occupied cells have a
 * route. Both pass only through cells without a passenger, and they read occupancy live from the
 * cells, so a WaysOut result describes the board as it stood at the call. Objects have to be
 * registered before either is asked, and a reset empties the grid for the next board.
 */
#include "board/pathfinding.hpp"

#include <algorithm>
#include <array>

#include "board/slot.hpp"
#include "board/slot_exit.hpp"

namespace {

// The fixed search order: towards the exits first, then left, right, and away.
constexpr std::array<Vector2Int, 4> SearchOrder{{{0, -1}, {-1, 0}, {1, 0}, {0, 1}}};

}  // namespace

void Pathfinding::AddGridObjects(const std::vector<IGridObject*>& gridObjects) {
    for (IGridObject* object : gridObjects) {
        if (object == nullptr) continue;
        const Vector2Int index = object->GridIndex();
        // Must come before the entry is looked up: Cover may replace the whole grid, which would
        // leave an earlier reference dangling.
        Cover(index);
        Entry& entry = grid_[static_cast<std::size_t>((index.y - origin_.y) * width_ + (index.x - origin_.x))];
        // Leaving here also keeps a second object on the same index from adding that index to
        // exits_ again.
        if (entry.object != nullptr) continue;
        entry.object = object;
        entry.life = object->LifeToken();
        // An object that is neither an exit nor a Slot keeps Kind::Other: GetGridObject returns
        // it, but no route enters it.
        if (dynamic_cast<SlotExit*>(object) != nullptr) {
            entry.kind = Kind::Exit;
            exits_.push_back(index);
        } else if (auto* cell = dynamic_cast<Slot*>(object)) {
            entry.kind = Kind::Cell;
            entry.cell = cell;
        }
    }
}

// Grows the rectangle to the smallest one that holds both the old area and the index, then moves
// each entry to its new position. With x 0..2 and y 0..1 covered, adding (1, -1) gives origin (0,
// -1), width 3 and height 3, and the entry of (0, 0) moves from position 0 to position 3.
void Pathfinding::Cover(const Vector2Int& index) {
    if (width_ > 0 && index.x >= origin_.x && index.x < origin_.x + width_ && index.y >= origin_.y &&
        index.y < origin_.y + height_)
        return;
    // While width_ is 0 the origin is meaningless, possibly left over from the previous board, so
    // the first index alone sets the rectangle.
    const Vector2Int low = width_ > 0 ? Vector2Int{std::min(origin_.x, index.x), std::min(origin_.y, index.y)} : index;
    const Vector2Int high = width_ > 0 ? Vector2Int{std::max(origin_.x + width_ - 1, index.x),
                                                     std::max(origin_.y + height_ - 1, index.y)}
                                       : index;
    const int width = high.x - low.x + 1;
    const int height = high.y - low.y + 1;
    std::vector<Entry> grid(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            grid[static_cast<std::size_t>((origin_.y + y - low.y) * width + (origin_.x + x - low.x))] =
                std::move(grid_[static_cast<std::size_t>(y * width_ + x)]);
    grid_ = std::move(grid);
    origin_ = low;
    width_ = width;
    height_ = height;
}

void Pathfinding::ResetPathfinding() {
    grid_.clear();
    exits_.clear();
    // The zero size makes Find reject every index and Cover start afresh, so origin_ needs no
    // reset.
    width_ = height_ = 0;
}

const Pathfinding::Entry* Pathfinding::Find(const Vector2Int& index) const {
    const int x = index.x - origin_.x;
    const int y = index.y - origin_.y;
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return nullptr;
    const Entry& entry = grid_[static_cast<std::size_t>(y * width_ + x)];
    // An entry without an object is a gap inside the rectangle and counts as not registered.
    return entry.object != nullptr ? &entry : nullptr;
}

const Pathfinding::Entry* Pathfinding::FindAlive(const Vector2Int& index) const {
    const Entry* entry = Find(index);
    return entry != nullptr && !entry->life.expired() ? entry : nullptr;
}

bool Pathfinding::IsEmptyCell(const Entry* entry) {
    // The kind is checked before `cell` is used, because `cell` is null for exits and other
    // objects.
    return entry != nullptr && entry->kind == Kind::Cell && entry->cell->CharacterInTop() == nullptr;
}

IGridObject* Pathfinding::GetGridObject(const Vector2Int& index) const {
    const Entry* entry = FindAlive(index);
    return entry != nullptr ? entry->object : nullptr;
}

std::vector<IGridObject*> Pathfinding::GetShortPath(Slot& slotStart) const {
    std::vector<IGridObject*> path;
    std::unordered_set<Vector2Int> visited;
    if (!DFS(slotStart, path, visited)) path.clear();
    return path;
}

bool Pathfinding::DFS(IGridObject& current, std::vector<IGridObject*>& path,
                      std::unordered_set<Vector2Int>& visited) const {
    // The depth-first search on a stack of its own rather than the call stack, so a route
    // of any length fits. Each frame is a cell entered and the next direction to try from
    // it; frames above the first are exactly the cells of `path`, in walking order.
    struct Frame {
        IGridObject* cell;
        std::size_t nextStep;
    };
    // Steps already in `path` belong to the caller; backtracking never removes anything below this
    // size.
    const std::size_t base = path.size();
    std::vector<Frame> frames{{&current, 0}};
    visited.insert(current.GridIndex());
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.nextStep == SearchOrder.size()) {
            // Every direction failed: step back out of this cell.
            frames.pop_back();
            // The start cell has a frame but no step in `path`, so popping the first frame must
            // remove nothing.
            if (path.size() > base) path.pop_back();
            continue;
        }
        // The direction advances before anything is pushed, so on return to this frame the search
        // goes on with the next one. `frame` must not be used after the push_back below, which may
        // move the frames.
        const Vector2Int next = frame.cell->GridIndex() + SearchOrder[frame.nextStep++];
        const Entry* entry = FindAlive(next);
        if (entry == nullptr || visited.contains(next)) continue;
        IGridObject* object = entry->object;
        // Exits are tested first, since IsEmptyCell is false for them and would turn them away.
        if (entry->kind == Kind::Exit) {
            path.push_back(object);
            return true;
        }
        if (!IsEmptyCell(entry)) continue;
        visited.insert(next);
        path.push_back(object);
        frames.push_back({object, 0});
    }
    return false;
}

// Uses entry.cell without checking `life`, so the registered cells must still exist when this
// runs.
Pathfinding::WaysOut Pathfinding::FindWaysOut() const {
    WaysOut ways;
    ways.marks_.assign(grid_.size(), WaysOut::None);
    ways.origin_ = origin_;
    ways.width_ = width_;
    ways.height_ = height_;
    std::vector<int> frontier;  // grid positions of joined empty cells still to spread from
    // The neighbours of an exit or a joined empty cell: empty cells join and spread on;
    // cells with a passenger have a route out through here.
    const auto reach = [&](int at) {
        const int x = at % width_;
        const int y = at / width_;
        for (const Vector2Int& step : SearchOrder) {
            const int nx = x + step.x;
            const int ny = y + step.y;
            if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
            const int next = ny * width_ + nx;
            WaysOut::Mark& mark = ways.marks_[static_cast<std::size_t>(next)];
            const Entry& entry = grid_[static_cast<std::size_t>(next)];
            // A position is marked at most once and so joins the frontier at most once, which is
            // what ends the fill.
            if (mark != WaysOut::None || entry.kind != Kind::Cell) continue;
            if (entry.cell->CharacterInTop() != nullptr) {
                // Marked but not put on the frontier: a standing passenger has a way out yet
                // blocks the way for those behind it.
                mark = WaysOut::StartWithRoute;
            } else {
                mark = WaysOut::JoinedEmptyCell;
                frontier.push_back(next);
            }
        }
    };
    for (const Vector2Int& exit : exits_) reach((exit.y - origin_.y) * width_ + (exit.x - origin_.x));
    while (!frontier.empty()) {
        const int at = frontier.back();
        frontier.pop_back();
        reach(at);
    }
    return ways;
}
