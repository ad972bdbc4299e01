#include "ui/framework/tips_msg.h"

#include "core/color_utils.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"

namespace r47 {
namespace {

constexpr int RingSize = 10;
constexpr float StartHeight = -160;
// Two units of the UI camera's world, which is ten high.
constexpr float RisePerSecond = 144;
// The next tip follows before this one starts to rise.
constexpr float Overlap = 1.5F;

// The red that marks a refusal is drawn for paper and reads too dark on the tip's plate: there the
// theme's red for dark grounds stands in its place.
std::string OnPlate(std::string text) {
    const std::string paperRed = ColorUtils::withColor("", ColorUtils::RED);
    const std::string tag = paperRed.substr(0, paperRed.find('>') + 1);
    const std::string plateRed = "<color=#F0604FFF>";
    for (std::size_t at = text.find(tag); at != std::string::npos;
         at = text.find(tag, at + plateRed.size())) {
        text.replace(at, tag.size(), plateRed);
    }
    return text;
}

}  // namespace

R47_COMPONENT(TipsMsg, Component, Fields(msgItem));

void TipsMsg::Awake() {
    // Each copy fades by a group of its own, given here: added at its first tip, the ring would
    // grow by one as each copy came round.
    msgItem->GetOrAddComponent<CanvasGroup>();
    while (listTipsObj_.Count() < RingSize) {
        listTipsObj_.Add(Instantiate(msgItem, msgItem->Parent()));
    }
}

void TipsMsg::Show(std::string tipsContent, float durationTime, float fadeOutTime) {
    listTips_.Add({std::move(tipsContent), durationTime, fadeOutTime});
    updateSwitch_ = true;
}

void TipsMsg::Stop() {
    if (std::exchange(updateSwitch_, false)) {
        listTips_.Clear();
        listTipsObj_[curTipsIndex_]->SetActive(false);
    }
}

void TipsMsg::LateUpdate() {
    if (updateSwitch_ && (countDown_ -= Time::DeltaTime()) <= 0) {
        ShowNext();
    }
}

void TipsMsg::ShowNext() {
    updateSwitch_ = !listTips_.IsEmpty();
    if (updateSwitch_) {
        const Tips tips = listTips_.RemoveFirst();
        countDown_ = tips.durationTime / Overlap;
        InitTips(tips);
    }
}

void TipsMsg::InitTips(const Tips& tips) {
    curTipsIndex_ = (curTipsIndex_ + 1) % RingSize;
    const Handle<Node> item = listTipsObj_[curTipsIndex_];
    const Handle<CanvasGroup> group = item->GetComponent<CanvasGroup>();
    Tweens::Kill(item);
    item->SetActive(true);
    item->SetAsLastSibling();
    item->SetAnchoredPosition({0, StartHeight});
    item->FindDescendant("Content")->GetComponent<Label>()->SetText(OnPlate(tips.tipsContent));
    group->SetAlpha(1);

    Tweens::AnchoredMoveY(item, StartHeight + RisePerSecond * tips.fadeOutTime, tips.fadeOutTime)
        ->SetEase(Ease::Linear)
        ->SetDelay(tips.durationTime);
    Tweens::Fade(group, 0, tips.fadeOutTime)
        ->SetEase(Ease::Linear)
        ->SetDelay(tips.durationTime)
        ->OnComplete({item, [item] { item->SetActive(false); }});
}

}  // namespace r47
