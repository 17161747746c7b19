#pragma once
// Path finding over the walkable objects of the current board: the plain cells and the
// exits, by grid index. Walls and tunnels are never registered, so for routes they are
// absent, exactly like positions off the board.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "board/grid_object.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"

class Slot;

class Pathfinding final : public engine::Component {
public:
    // Adds each object under its grid index, in list order; the first object registered
    // for an index stays and later ones are ignored.
    void AddGridObjects(const std::vector<IGridObject*>& gridObjects);
    void ResetPathfinding();
    // The object registered under the index, or null (also once it has been destroyed).
    IGridObject* GetGridObject(const Vector2Int& index) const;

    // The route from the start cell to an exit: the cells in walking order, ending with the
    // exit, without the start cell; empty when there is none. The route is the first the
    // depth-first search finds, not the shortest. The pointers stay valid until the board
    // is torn down.
    std::vector<IGridObject*> GetShortPath(Slot& slotStart) const;

    // One step of the search: tries the neighbours of `current` up, left, right, down;
    // passes only through empty cells and succeeds at the first exit it meets. Visited
    // marks are never removed, so each cell is entered at most once. The search keeps its
    // own stack, so the length of a route is bounded by memory, not by the call stack.
    bool DFS(IGridObject& current, std::vector<IGridObject*>& path, std::unordered_set<Vector2Int>& visited) const;

    // Every empty cell joined to an exit through empty cells, found with one flood fill
    // from the exits: the answer to "is there a route" for all standing passengers at once.
    std::unordered_set<Vector2Int> EmptyCellsJoinedToExits() const;
    // For a start cell that holds a passenger: whether GetShortPath finds a route from it,
    // that is, whether a neighbour is an exit or one of the joined empty cells.
    bool HasRoute(const Slot& start, const std::unordered_set<Vector2Int>& joinedToExits) const;

private:
    enum class Kind { Exit, Cell, Other };
    struct Entry {
        engine::Ref<IGridObject> object;
        Kind kind = Kind::Other;
    };

    // The entry when it is registered and alive, else null.
    const Entry* Find(const Vector2Int& index) const;
    // A registered, living cell that holds nobody.
    static bool IsEmptyCell(const Entry* entry);

    std::unordered_map<Vector2Int, Entry> gridDictionary;
};
