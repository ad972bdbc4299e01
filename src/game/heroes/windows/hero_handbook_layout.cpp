/*
 * Moves the page along a row of tab buttons. A click or SetCountry leads to SetLayout, a coroutine
 * that turns the row's own layout off, slides the buttons one after another while the mask
 * shrinks, then gives the page its new sibling index and raises AnimationCall. isMoveing keeps
 * clicks and Update out meanwhile. moves_ numbers the moves, and a coroutine that wakes to find
 * another number stops there.
 */
#include "game/heroes/windows/hero_handbook_layout.h"

#include "engine/animation/tween.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/linear_layout.h"

namespace r47 {

R47_COMPONENT(HeroHandbookLayout, Component, Fields(btns, view, mask));

namespace {

constexpr float MoveTime = 0.5F;
constexpr float Stagger = 0.06F;

}  // namespace

void HeroHandbookLayout::Awake() {
    mRect = node();
    hLayout = node()->GetComponent<HorizontalLayout>();
    for (int i = 0; i < btns.Count(); ++i) {
        // Country values start at 1 for the first button. The value is captured by copy, since the
        // loop's variable is gone when the click comes.
        const auto type = static_cast<CountryType>(i + 1);
        btns[i]->onClick.Add(this, [this, type] { OnBtnClick(type); });
    }
}

void HeroHandbookLayout::Start() {
    const float height = mRect->Size().y;
    for (const Handle<Button>& button : btns) {
        button->node()->SetSize({button->node()->Size().x, height});
    }
    // The last button's width stands for every button: four of 100 in a bar of 1300 leave 900 for
    // the page.
    const float w = btns.IsEmpty() ? 0 : btns.Last()->node()->Size().x;
    view->SetSize({mRect->Size().x - w * static_cast<float>(btns.Count()), height});
}

// The mask covers the page whenever no move folds it.
void HeroHandbookLayout::Update() {
    if (!isMoveing) {
        FitMask();
    }
}

void HeroHandbookLayout::FitMask() {
    if (mask->SizeDelta() != view->Size()) {
        mask->SetSizeDelta(view->Size());
        Layout::ForceRebuild(*mask);
    }
}

void HeroHandbookLayout::SetCountry(CountryType type) {
    // The page's contents are measured as soon as it is shown.
    Layout::ForceRebuild(*node());
    FitMask();
    if (currentType == CountryType::NONE) {
        currentType = type;
    }
    SetLayout(type);
}

void HeroHandbookLayout::OnBtnClick(CountryType type) {
    if (isMoveing) {
        return;
    }
    SetLayout(type);
}

// The anchored position is that of the pivot, so it has to follow it: at width 800 and scale 1,
// going from pivot x 0.5 to 0 moves it by -400.
void HeroHandbookLayout::ChangePivot(const Handle<Node>& rect, Vector2 newPivot) {
    const Vector2 old = rect->Pivot();
    rect->SetPivot(newPivot);
    const Vector3 scale = rect->LocalScale();
    const Vector2 size = rect->Size();
    rect->SetAnchoredPosition(
        rect->AnchoredPosition() +
        Vector2((newPivot.x - old.x) * size.x * scale.x, (newPivot.y - old.y) * size.y * scale.y));
}

Task<> HeroHandbookLayout::SetLayout(CountryType type) {
    if (type == currentType) {
        co_return;
    }
    isMoveing = true;
    const int move = ++moves_;
    movingFrom_ = currentType;
    const bool forward = currentType < type;
    currentType = type;
    if (hLayout) {
        hLayout->SetEnabled(false);
    }
    // The mask shrinks toward its pivot: the left edge stays put going forward, the right edge
    // going backward.
    ChangePivot(mask, forward ? Vector2(0, 0.5F) : Vector2(1, 0.5F));
    const int v = view->SiblingIndex();
    const int target = static_cast<int>(type);
    const float viewWidth = view->Size().x;
    const Vector2 folded(0, view->Size().y);
    // Each button moves by the page's width: over it forward, back past it backward.
    if (forward) {
        // From country 1 to 3 the page sits at index 1, so btns[1] and btns[2] move, 0.06 s apart.
        // Both take equal time, so waiting for the last one covers the first.
        for (int i = 0; i < target - v; ++i) {
            const Handle<Node> button = btns[v + i]->node();
            if (i == 0) {
                Tweens::SizeDelta(mask, folded, MoveTime)->SetEase(Ease::InExpo);
            }
            const Handle<Tween> step =
                Tweens::AnchoredMoveX(button, button->AnchoredPosition().x - viewWidth, MoveTime)
                    ->SetEase(Ease::InExpo);
            if (i == target - v - 1) {
                co_await step;
            } else {
                co_await Wait::Seconds(Stagger, this);
            }
            if (move != moves_) {
                co_return;
            }
        }
    } else {
        for (int i = v - 1; i >= target; --i) {
            const Handle<Node> button = btns[i]->node();
            if (i == v - 1) {
                Tweens::SizeDelta(mask, folded, MoveTime)->SetEase(Ease::InExpo);
            }
            const Handle<Tween> step =
                Tweens::AnchoredMoveX(button, button->AnchoredPosition().x + viewWidth, MoveTime)
                    ->SetEase(Ease::InExpo);
            if (i == target) {
                co_await step;
            } else {
                co_await Wait::Seconds(Stagger, this);
            }
            if (move != moves_) {
                co_return;
            }
        }
    }
    // The new index goes in before the layout is enabled again, so that the row is arranged in its
    // new order.
    view->SetSiblingIndex(target);
    mask->SetSizeDelta(view->Size());
    if (hLayout) {
        hLayout->SetEnabled(true);
    }
    AnimationCall.Invoke(currentType);
    isMoveing = false;
}

void HeroHandbookLayout::OnDisable() {
    if (!isMoveing) {
        return;
    }
    // The new number stops the coroutine if it still wakes. The page's index changes only at a
    // move's end, so taking back currentType makes the two agree again.
    ++moves_;
    Tweens::Kill(mask);
    for (const Handle<Button>& button : btns) {
        Tweens::Kill(button->node());
    }
    currentType = movingFrom_;
    mask->SetSizeDelta(view->Size());
    if (hLayout) {
        hLayout->SetEnabled(true);
    }
    isMoveing = false;
}

void HeroHandbookLayout::ResetViewPos() { view->SetSiblingIndex(1); }

}  // namespace r47
