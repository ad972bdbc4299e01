/*
 * Shows newly opened functions as a grid of entries and holds the caller's task until the window
 * has closed. The overloads of Show end in the one that takes data: it fills the grid, then checks
 * once a frame whether `isInWindow` has been cleared or the window was closed from elsewhere. With
 * animation, the entries start at scale 0 and ShowAnimation pops them in one after another under a
 * mask. A tap travels from the button through the entry's OnClick to CloseWindow, which clears the
 * flag.
 */
#include "ui/unlock/unlock_btn_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/ui.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "ui/lists/grid_count.h"
#include "ui/utils/realm_texts.h"

namespace r47 {
namespace {

constexpr float PopInDelay = 0.25F;
constexpr float PopInDuration = 0.25F;

}  // namespace

using TransformData = UnlockBtnShowItem::TransformData;
R47_RECORD(TransformData, Fields(icon, name, btn, content, Root));
R47_COMPONENT(UnlockBtnShowItem, Component, Fields(data), Methods(OnCickBtn));
R47_COMPONENT(UnlockBtnWindow, WindowBase, Fields(grid, maskObj));

void UnlockBtnShowItem::Show(Ref<CityBtnUnlockData> define, bool enableAnimation,
                             Action<Ref<CityBtnUnlockData>> onClick) {
    // Stored first, because the setters below read the row through `btnData`.
    btnData = std::move(define);
    OnClick = std::move(onClick);
    SetIcon();
    SetName();
    SetContent();
    SetEnableAnimation(enableAnimation);
}

void UnlockBtnShowItem::SetIcon() {
    data.icon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(btnData->Define->icon));
}

void UnlockBtnShowItem::SetName() {
    data.name->SetText(UIUtils::ToCityBtnUnlockName(btnData->Define));
}

void UnlockBtnShowItem::SetContent() {
    data.content->SetText(LanguageManager::ToLanguage(btnData->Define->descId));
}

void UnlockBtnShowItem::SetEnableAnimation(bool enableAnimation) {
    // A scale of 0 hides the entry but leaves it active, so its button stays connected.
    data.Root->SetLocalScale(enableAnimation ? 0 : 1);
}

Task<> UnlockBtnShowItem::PlayAimation() {
    data.Root->SetLocalScale(0);
    // Ends with the tween, which is what makes ShowAnimation wait for one entry before it starts
    // the next.
    co_await Tweens::Scale(data.Root, 1, PopInDuration)->SetEase(Ease::OutBounce)->Stopped();
}

void UnlockBtnShowItem::OnCickBtn() {
    if (OnClick) {
        OnClick(btnData);
    }
}

void UnlockBtnShowItem::OnEnable() { data.btn->onClick.Add(this, &UnlockBtnShowItem::OnCickBtn); }

// Undoes OnEnable, so an entry that is switched off and on again doesn't report a tap twice. The
// scale is restored in case the entry goes while it is still hidden or popping in.
void UnlockBtnShowItem::OnDisable() {
    data.btn->onClick.RemoveAll(this);
    data.Root->SetLocalScale(1);
}

Task<> UnlockBtnWindow::Show(int id, bool enableAnimation) {
    return Show(List<int>{id}, enableAnimation);
}

Task<> UnlockBtnWindow::Show(List<int> ids, bool enableAnimation) {
    AddToIds(ids);
    // Passes a copy of `datas`, which the overload below then moves back into the member.
    return Show(datas, enableAnimation);
}

Task<> UnlockBtnWindow::Show(List<Ref<CityBtnUnlockData>> shown, bool enableAnimation) {
    datas = std::move(shown);
    // Without an entry there would be nothing to tap.
    if (datas.IsEmpty()) {
        CloseWindow();
        co_return;
    }
    // CloseWindow leaves this false, so without the reset a second Show would stop waiting at
    // once.
    isInWindow = true;
    // Has to come before SetGrid, which starts the animation that takes the mask down again.
    // Without an animation nothing would lift it, so it stays off.
    maskObj->SetActive(enableAnimation);
    SetGrid(enableAnimation);
    // The back key and a change of scene close it too; that ends the wait as well.
    const Task<> closed = Closed();
    while (isInWindow && !closed.IsCompleted()) {
        co_await Wait::NextFrame();
    }
    // Still true when the window was closed by another way than CloseWindow.
    isInWindow = false;
}

void UnlockBtnWindow::AddToIds(const List<int>& ids) {
    // Entries of an earlier Show go first. An id given twice gets two entries.
    datas.Clear();
    for (const int id : ids) {
        if (const Ref<CityBtnUnlockDefine> row =
                TabtoyLoaderExtension::ToCityBtnUnlockDefine.Find(id)) {
            datas.Add(New<CityBtnUnlockData>(row));
        }
    }
}

void UnlockBtnWindow::SetGrid(bool enableAnimation) {
    // Comes before the check for an empty list, so that the grid is emptied too.
    grid->SetCount(datas.Count());
    if (datas.IsEmpty()) {
        return;
    }
    List<Handle<UnlockBtnShowItem>> items;
    for (int i = 0; i < grid->ItemUsed.Count(); ++i) {
        const Handle<Node>& copy = grid->ItemUsed[i];
        const Handle<UnlockBtnShowItem> item = copy->GetComponent<UnlockBtnShowItem>();
        // Copies without the component or beyond the data are hidden, and stay out of `items` so
        // that no time is spent popping them in.
        if (!item || !datas.HasIndex(i)) {
            copy->SetActive(false);
            continue;
        }
        item->Show(datas[i], enableAnimation, {this, &UnlockBtnWindow::OnClick});
        items.Add(item);
    }
    if (enableAnimation) {
        // Not awaited, so Show can go on to watch for the closing while the entries pop in.
        ShowAnimation(items);
    }
}

Task<> UnlockBtnWindow::ShowAnimation(List<Handle<UnlockBtnShowItem>> items) {
    co_await Wait::Seconds(PopInDelay, node());
    for (const Handle<UnlockBtnShowItem>& item : items) {
        co_await item->PlayAimation();
    }
    maskObj->SetActive(false);
}

void UnlockBtnWindow::OnClick(Ref<CityBtnUnlockData> /*data*/) { CloseWindow(); }

// Clearing the flag ends the loop in Show at its next check.
void UnlockBtnWindow::CloseWindow() {
    isInWindow = false;
    FinishWindow();
}

}  // namespace r47
