/*
 * Runs a drop-down list and a panel that changes size. Each Show returns the old rows to a pool
 * and draws new ones, giving each its index and a handle to the list; a tap then travels from the
 * row to OnItemClicked, which settles highlight, head and fold before it calls the caller's
 * action. The resizing panel starts two tweens together and records its new state when the size
 * tween completes.
 */
#include "ui/widgets/panels.h"

#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"

namespace r47 {

R47_COMPONENT(SlidDownUiItem, Component, Fields(Name),
              Optional(HighLisghtObg, NormalTextColor, HighlightTextColor), Methods(OnClicked));
R47_COMPONENT(SlidDownUi, Component, Fields(MainLable, ItemMod, Body),
              Methods(OnHeadClicked, TestSlid));
R47_COMPONENT(ShrinkModule, Component, Fields(img_target, btn),
              Optional(openSize, closeSize, btnOpenPos, btnClosePos, img_arrow, isOpen),
              Methods(ChangeState, Open, Close, OnBtnClick));

// SlidDownUi

void SlidDownUiItem::Selcted(bool isSelected) {
    for (const Handle<Node>& shown : HighLisghtObg) {
        shown->SetActive(isSelected);
    }
    Name->SetColor(isSelected ? HighlightTextColor : NormalTextColor);
    IsSelected = isSelected;
}

void SlidDownUiItem::OnClicked() {
    if (Slide) {
        Slide->OnItemClicked(Index);
    }
}

GoPool<SlidDownUiItem>& SlidDownUi::GetPool() {
    // Built on first use, because the pool needs ItemMod, which is assigned after construction.
    if (!pool_) {
        pool_.emplace(ItemMod);
    }
    return *pool_;
}

void SlidDownUi::Show(const List<std::string>& itemList, Action<int> onItemClicked,
                      int delfaultSelect, bool isOpen) {
    labelList_ = itemList;
    itemSelectedAction_ = std::move(onItemClicked);
    GoPool<SlidDownUiItem>& pool = GetPool();
    for (const Handle<SlidDownUiItem>& item : Items) {
        pool.Recycle(item);
    }
    Items.Clear();
    for (int i = 0; i < itemList.Count(); ++i) {
        const Handle<SlidDownUiItem> item = pool.Get(true);
        item->SetActive(true);
        // A reused row keeps its old place among its siblings; moving each to the end in turn
        // restores the order of the list.
        item->node()->SetAsLastSibling();
        item->Index = i;
        item->Name->SetText(itemList[i]);
        item->Slide = this;
        // A reused row may still carry the highlight of an earlier list.
        item->Selcted(false);
        // An index past the end selects nothing, just like a negative one. The default choice does
        // not call the caller's action.
        if (delfaultSelect >= 0 && delfaultSelect == i) {
            item->Selcted(true);
            MainLable->SetText(itemList[i]);
        }
        Items.Add(item);
    }
    SetOpen(isOpen);
}

void SlidDownUi::SetOpen(bool isOpen) {
    Body->SetActive(isOpen);
    isOpen_ = isOpen;
    // Sent even when the state has not changed, as when Show is called on a closed list to keep it
    // closed. The flag is set first, so a listener that asks IsOpen gets the new value.
    OnOpenInvoke(isOpen, this);
}

SlidDownUi& SlidDownUi::SetAutoToggle(bool isAuto) {
    autoToggle_ = isAuto;
    return *this;
}

SlidDownUi& SlidDownUi::SetSelctedOnlyOne(bool isSelectOnlyOne) {
    isSelectOnlyOne_ = isSelectOnlyOne;
    return *this;
}

void SlidDownUi::OnItemClicked(int id) {
    // Without single selection a tap leaves highlights, head and fold untouched and just reaches
    // the caller's action.
    if (isSelectOnlyOne_) {
        for (const Handle<SlidDownUiItem>& item : Items) {
            item->Selcted(item->Index == id);
        }
        MainLable->SetText(labelList_[id]);
        SetOpen(false);
    }
    itemSelectedAction_(id);
}

void SlidDownUi::TestSlid() {
    Show({"00", "11", "22", "33", "44", "55", "66", "77", "88"},
         {this, [](int index) { Log::Info("{0}", index); }}, 0, false);
}

// ShrinkModule

void ShrinkModule::ChangeState() { isOpen ? Close() : Open(); }

void ShrinkModule::Open() { Move(0, btnOpenPos, openSize, true); }

void ShrinkModule::Close() { Move(180, btnClosePos, closeSize, false); }

// The arrow jumps to its angle, while button and size share one length and easing and so move in
// step. isOpen changes at the end, so a ChangeState within those 0.2 seconds repeats the same
// direction.
void ShrinkModule::Move(float arrowAngle, Vector2 buttonTo, Vector2 sizeTo, bool openAtEnd) {
    if (img_arrow) {
        img_arrow->node()->SetLocalEulerAngles({0, 0, arrowAngle});
    }
    Tweens::AnchoredMove(btn, buttonTo, 0.2F)->SetEase(Ease::OutQuad);
    const Handle<Node> panel = img_target->node();
    // Taken when the move begins, so it starts from the size on show: from 100 to 300, a t of 0.5
    // gives 200.
    const Vector2 sizeFrom = panel->Size();
    Tweens::Value(panel, 0, 1, 0.2F,
                  {panel, [panel, sizeFrom, sizeTo](
                              float t) { panel->SetSize(LerpUnclamped(sizeFrom, sizeTo, t)); }})
        ->SetEase(Ease::OutQuad)
        ->OnComplete({this, [this, openAtEnd] { isOpen = openAtEnd; }});
}

}  // namespace r47
