/*
 * Shows item gains one after another from a queue, on a ring of copies made from one template.
 * ShowOne queues a tip and turns the update on; LateUpdate counts down and ShowNext starts the
 * next one. Each tip then hides its copy after its own time, so several can be visible together.
 */
#include "ui/framework/tips_item_msg.h"

#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "ui/utils/icons.h"

namespace r47 {
namespace {

constexpr int RingSize = 10;

}  // namespace

R47_COMPONENT(TipsItem, Component, Fields(icon, num), Optional(frame));
R47_COMPONENT(TipsItemMsg, Component, Fields(msgItem, maxPoolCount));

void TipsItem::ShowData(int id, int count) {
    icon->SetSprite(UIUtils::GetItemIconByConfigID(id));
    if (frame) {
        const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(id);
        // An item missing from the table gets the background of grade 1.
        frame->SetSprite(UIUtils::GetItemIconBgByQuatity(item ? item->grade : 1));
    }
    num->SetText(Format(" {0}", count));
}

void TipsItemMsg::Show(int id, int count, float durationTime, float fadeOutTime) {
    if (canAccpect_) {
        ShowOne(id, count, durationTime, fadeOutTime);
    }
}

void TipsItemMsg::ShowAndIgnorePause(int id, int count, float durationTime, float fadeOutTime) {
    ShowOne(id, count, durationTime, fadeOutTime);
}

void TipsItemMsg::Pause(bool ClearBefore) {
    if (ClearBefore) {
        Stop();
    }
    // Only Show heeds this; tips already queued still play unless they were cleared.
    canAccpect_ = false;
}

void TipsItemMsg::Stop() {
    // Does nothing when no update is running. Otherwise it hides the newest copy at once, while
    // older ones leave when their own waits end.
    if (std::exchange(updateSwitch_, false)) {
        listTips_.Clear();
        listTipsObj_[curTipsIndex_]->SetActive(false);
    }
}

void TipsItemMsg::Awake() {
    // Hidden before copying, so that the copies start hidden too.
    msgItem->SetActive(false);
    while (listTipsObj_.Count() < RingSize) {
        const Handle<Node> copy = Instantiate(msgItem, msgItem->Parent());
        copy->SetLocalScale(1);
        listTipsObj_.Add(copy);
    }
}

void TipsItemMsg::LateUpdate() {
    if (updateSwitch_ && (countDown_ -= Time::DeltaTime()) <= 0) {
        ShowNext();
    }
}

void TipsItemMsg::ShowOne(int id, int count, float durationTime, float fadeOutTime) {
    // The limit counts waiting tips, not visible ones; a tip that finds the queue full is dropped.
    if (listTips_.Count() < maxPoolCount) {
        listTips_.Add({id, count, durationTime, fadeOutTime});
        updateSwitch_ = true;
    }
}

void TipsItemMsg::ShowNext() {
    // The switch stays on through the last tip's countdown and goes off here once the queue is
    // empty.
    updateSwitch_ = !listTips_.IsEmpty();
    if (updateSwitch_) {
        const Tips tips = listTips_.RemoveFirst();
        countDown_ = tips.durationTime;
        InitTips(tips);
    }
}

// Takes the tip by value, since the wait outlasts the caller's local. With durationTime 0.5 and
// lastTime 2, about four copies show at once.
Task<> TipsItemMsg::InitTips(Tips tips) {
    curTipsIndex_ = (curTipsIndex_ + 1) % RingSize;
    const Handle<Node> item = listTipsObj_[curTipsIndex_];
    item->SetActive(true);
    item->SetLocalPosition({});
    item->GetComponent<TipsItem>()->ShowData(tips.id, tips.count);
    item->SetAsLastSibling();
    co_await Wait::Seconds(tips.lastTime, node());
    item->SetActive(false);
}

}  // namespace r47
