/*
 * Brings panels and list cells into view with tweens. The grid functions choose a movement and an
 * ease; those for a RecyclingList pass through EnterRows, which picks the rows in view, and the
 * one for a plain node collects its children itself. Both ways end in Enter, which hides the cells
 * and starts one delayed tween for each that moves. Running tweens are completed beforehand,
 * because the movements read a cell's resting place or scale as they go.
 */
#include "ui/utils/motion.h"

#include "engine/animation/tween.h"
#include "engine/scene/wait.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"

namespace r47 {
namespace {

constexpr float Stagger = 0.1F;
constexpr float EntranceTime = 0.5F;

// Gives the way in which one cell moves, when its turn has come.
using Move = Callback<Tween::Apply(Handle<Node>)>;

Move ScaleFrom(Vector3 scale) {
    return Unowned([scale](Handle<Node> cell) {
        // OutBack carries t beyond 1 for a while. The unclamped lerp lets the cell grow past its
        // full size and settle back; clamping would lose that swing.
        return Tween::Apply(
            cell, [=](float t) { cell->SetLocalScale(LerpUnclamped(scale, Vector3(1), t)); });
    });
}

// Easing out to nothing and easing in again make one parabola.
Tween::Apply Flip(Handle<Node> cell) {
    return {cell, [cell](float t) {
                // The height factor goes from 1 at t = 0 through 0 at 0.5 back to 1. Width and
                // depth are read anew at each step and so stay as they are.
                const Vector3 scale = cell->LocalScale();
                cell->SetLocalScale({scale.x, (2 * t - 1) * (2 * t - 1), scale.z});
            }};
}

Tween::Apply SlideIn(Handle<Node> cell) {
    // `home` is read once, when the move is made, so the cell must be at rest by then. With home
    // 50 and a width of 200 it starts at -150 and ends at 50. The height is read at each step, so
    // a change made meanwhile is kept.
    return {cell, [cell, home = cell->AnchoredPosition().x](float t) {
                const float x = home - cell->Size().x * (1 - t);
                cell->SetAnchoredPosition({x, cell->AnchoredPosition().y});
            }};
}

// A row that its list has put away meanwhile stays hidden.
void Reveal(const Handle<Node>& cell) {
    // The cell may be gone by the time its delay is over. Nodes that are no list rows, or whose
    // row has no list, are shown in any case; a negative index marks a row put away.
    if (cell) {
        const Handle<ListRow> row = cell->GetComponent<ListRow>();
        cell->SetActive(!row || !row->list() || row->Index() >= 0);
    }
}

// Cells are revealed by their tweens' preparation, which unlike OnStart also runs when a tween is
// cut short.
void Enter(const List<Handle<Node>>& cells, int movingCount, Move move, Ease ease,
           const Action<>& onComplete) {
    movingCount = std::min(movingCount, cells.Count());
    // This comes before the hiding, so with nothing to move the cells stay visible, and
    // `onComplete` is not called.
    if (movingCount <= 0) {
        return;
    }
    for (const Handle<Node>& cell : cells) {
        cell->SetActive(false);
    }
    for (int turn = 0; turn < movingCount; ++turn) {
        const bool isLast = turn == movingCount - 1;
        // The last turn also takes the cells that do not move. With 5 cells and 3 moving, turns 0
        // and 1 reveal their own cell, and turn 2 reveals cells 2, 3 and 4 but moves only cell 2.
        const auto appearing = cells.GetRange(turn, isLast ? cells.Count() - turn : 1);
        const auto prepare = [appearing, move] {
            for (const Handle<Node>& cell : appearing) {
                Reveal(cell);
            }
            // The move is made now and not in the loop, so it reads the cell's position when its
            // turn comes.
            return move(appearing.First());
        };
        // Entrances overlap: turn 3 starts after 0.3 seconds and ends at 0.8, while turn 4 begins
        // at 0.4.
        Tweens::Start(cells[turn], EntranceTime, {cells[turn], prepare})
            ->SetEase(ease)
            ->SetDelay(turn * Stagger)
            ->OnComplete(isLast ? onComplete : nullptr);
    }
}

Task<> EnterRows(Handle<RecyclingList> list, bool nextFrame, Move move, Ease ease,
                 Action<> onComplete) {
    UIUtils::TweenComplete(list->node());
    if (nextFrame) {
        co_await Wait::NextFrame();
        // Another entrance may have been asked for in the same frame.
        UIUtils::TweenComplete(list->node());
    }
    // The rows are collected after the wait, so they are those the list shows by then.
    const auto rows = list->ShownRows().Select([](const auto& row) { return row->node(); });
    Enter(rows, rows.Count(), move, ease, onComplete);
}

}  // namespace

Task<> UIUtils::OutBounce(Handle<Node> transform) {
    if (transform) {
        // The second step goes to scale 1 itself, not to the scale the node had before.
        co_await Tweens::Sequence(
            transform, {Tweens::Scale(transform, 1.1F, 0.16F), Tweens::Scale(transform, 1, 0.1F)});
    }
}

void UIUtils::TweenComplete(const Handle<Node>& grid) {
    for (const Handle<Node>& node : grid->Subtree()) {
        Tweens::Complete(node);
    }
}

Task<> UIUtils::TweenScaleGridItem(Handle<RecyclingList> grid, Vector3 tar, Action<> onComplete) {
    return EnterRows(grid, true, ScaleFrom(tar), Ease::OutBack, std::move(onComplete));
}

Task<> UIUtils::TweenScaleGridItem(Handle<RecyclingList> grid, bool nextFrame,
                                   Action<> onComplete) {
    // Flip shapes its own curve, so the tween has to run linearly.
    return EnterRows(grid, nextFrame, Flip, Ease::Linear, std::move(onComplete));
}

Task<> UIUtils::TweenMoveXGridItem(Handle<RecyclingList> grid, Action<> onComplete) {
    return EnterRows(grid, true, SlideIn, Ease::OutBack, std::move(onComplete));
}

void UIUtils::TweenScaleGridItem(const Handle<Node>& grid, Vector3 tar, int maxCount,
                                 Action<> onComplete) {
    TweenComplete(grid);
    List<Handle<Node>> cells;
    for (const Ref<Node>& child : grid->Children()) {
        // Inactive children and those with "pool" in their name, in any case of letters, are left
        // alone: they are neither hidden nor revealed.
        if (child->ActiveSelf() && !Contains(ToLower(child->name), "pool")) {
            cells.Add(child);
        }
    }
    Enter(cells, maxCount, ScaleFrom(tar), Ease::OutBack, onComplete);
}

}  // namespace r47
