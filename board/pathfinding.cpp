#include "board/pathfinding.hpp"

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
        Kind kind = Kind::Other;
        if (dynamic_cast<SlotExit*>(object) != nullptr) {
            kind = Kind::Exit;
        } else if (dynamic_cast<Slot*>(object) != nullptr) {
            kind = Kind::Cell;
        }
        gridDictionary.try_emplace(object->GridIndex(), Entry{object, kind});
    }
}

void Pathfinding::ResetPathfinding() { gridDictionary.clear(); }

const Pathfinding::Entry* Pathfinding::Find(const Vector2Int& index) const {
    const auto found = gridDictionary.find(index);
    if (found == gridDictionary.end() || !found->second.object) return nullptr;
    return &found->second;
}

bool Pathfinding::IsEmptyCell(const Entry* entry) {
    return entry != nullptr && entry->kind == Kind::Cell &&
           static_cast<const Slot*>(entry->object.Get())->CharacterInTop() == nullptr;
}

IGridObject* Pathfinding::GetGridObject(const Vector2Int& index) const {
    const Entry* entry = Find(index);
    return entry != nullptr ? entry->object.Get() : nullptr;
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
    const std::size_t base = path.size();
    std::vector<Frame> frames{{&current, 0}};
    visited.insert(current.GridIndex());
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.nextStep == SearchOrder.size()) {
            // Every direction failed: step back out of this cell.
            frames.pop_back();
            if (path.size() > base) path.pop_back();
            continue;
        }
        const Vector2Int next = frame.cell->GridIndex() + SearchOrder[frame.nextStep++];
        const Entry* entry = Find(next);
        if (entry == nullptr || visited.contains(next)) continue;
        IGridObject* object = entry->object.Get();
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

std::unordered_set<Vector2Int> Pathfinding::EmptyCellsJoinedToExits() const {
    std::unordered_set<Vector2Int> joined;
    std::vector<Vector2Int> frontier;
    const auto reach = [&](const Vector2Int& from) {
        for (const Vector2Int& step : SearchOrder) {
            const Vector2Int next = from + step;
            if (IsEmptyCell(Find(next)) && joined.insert(next).second) frontier.push_back(next);
        }
    };
    for (const auto& [index, entry] : gridDictionary) {
        if (entry.kind == Kind::Exit && entry.object) reach(index);
    }
    while (!frontier.empty()) {
        const Vector2Int cell = frontier.back();
        frontier.pop_back();
        reach(cell);
    }
    return joined;
}

bool Pathfinding::HasRoute(const Slot& start, const std::unordered_set<Vector2Int>& joinedToExits) const {
    for (const Vector2Int& step : SearchOrder) {
        const Vector2Int next = start.GridIndex() + step;
        if (joinedToExits.contains(next)) return true;
        const Entry* entry = Find(next);
        if (entry != nullptr && entry->kind == Kind::Exit) return true;
    }
    return false;
}
