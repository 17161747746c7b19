#pragma once
// Path finding over the walkable objects of the current board: the plain cells and the
// exits, by grid index. Walls and tunnels are never registered, so for routes they are
// absent, exactly like positions off the board.
#include <unordered_set>
#include <vector>

#include "board/grid_object.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"

class Slot;

class Pathfinding final : public engine::Component {
public:
    // Adds each object under its grid index, in list order; the first object registered
    // for an index stays and later ones are ignored. The board's cells and exits live until
    // ResetPathfinding, so the grid holds them by plain pointer; one destroyed before that
    // reads as absent.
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

    // Which cells have a way out, found with one flood fill from the exits through empty
    // cells: the answer to "is there a route" for every standing passenger at once.
    class WaysOut {
    public:
        // Whether GetShortPath finds a route from the cell at the index, which holds a
        // passenger: it touches an exit, or an empty cell joined to one through empty cells.
        bool HasRoute(const Vector2Int& start) const {
            const int x = start.x - origin_.x;
            const int y = start.y - origin_.y;
            return x >= 0 && y >= 0 && x < width_ && y < height_ &&
                   marks_[static_cast<std::size_t>(y * width_ + x)] == StartWithRoute;
        }

    private:
        friend class Pathfinding;
        enum Mark : char { None, JoinedEmptyCell, StartWithRoute };
        std::vector<Mark> marks_;
        Vector2Int origin_{0, 0};
        int width_ = 0;
        int height_ = 0;
    };
    WaysOut FindWaysOut() const;

private:
    enum class Kind { Exit, Cell, Other };
    struct Entry {
        IGridObject* object = nullptr;
        Slot* cell = nullptr;  // the same object when it is a board cell
        Kind kind = Kind::Other;
        std::weak_ptr<const void> life;  // read only where the board's lifetime is not given
    };

    // The entry when it is registered, else null; FindAlive also when it is still alive.
    const Entry* Find(const Vector2Int& index) const;
    const Entry* FindAlive(const Vector2Int& index) const;
    // A registered cell that holds nobody.
    static bool IsEmptyCell(const Entry* entry);
    // Makes the grid cover the index, keeping what it holds.
    void Cover(const Vector2Int& index);

    // A dense grid over the rectangle of registered indices, row by row from `origin`.
    std::vector<Entry> grid_;
    std::vector<Vector2Int> exits_;  // the indices of the registered exits
    Vector2Int origin_{0, 0};
    int width_ = 0;
    int height_ = 0;
};
