/*
 * Runs two marquees and one label that reads its text from the tip table. ScrollTips moves its
 * label frame by frame in a single loop that lives as long as the bar is active. WorldMsgBlock
 * uses a tween for each text, whose completion calls Show again until the queue is empty.
 */
#include "ui/framework/scroll_tips.h"

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/animation/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "ui/framework/ui_canvas_root.h"

namespace r47 {
namespace {

// Beyond so many waiting texts the bar hurries, and below so many it slows again.
constexpr int HurryAbove = 20;
constexpr int SlowAtMost = 4;
constexpr float BlockEndRoom = 50;

}  // namespace

R47_ENUM(ScrollTips::State, Normal, Fast);
R47_COMPONENT(ScrollTips, Component, Fields(Txt, ScrollSpeed, FastSpeed), Optional(SpeedCurve));
R47_COMPONENT(WorldMsgBlock, Component, Fields(image, msgText, speed), Methods(Show, Close));
R47_COMPONENT(TipsWithID, Component, Fields(TipsID), Optional(tipsTxt));

void ScrollTips::Show(std::string tipsContent, bool isFirst) {
    AddTask(std::move(tipsContent), isFirst);
    // An active bar already has a loop running, which will reach the new text; a second one would
    // move the same label. The bar is activated first because the loop's waits belong to its node.
    if (!node()->ActiveSelf()) {
        SetActive(true);
        Do();
    }
}

void ScrollTips::AddTask(std::string tipsContent, bool isFirst) {
    // Of two texts put in front one after the other, the later one scrolls first.
    if (isFirst) {
        Tasks_.Insert(0, std::move(tipsContent));
    } else {
        Tasks_.Add(std::move(tipsContent));
    }
    // The 21st waiting text starts the hurry, which lasts until a text finishes with 4 or fewer
    // waiting. The gap between the limits keeps the speed from flipping back and forth.
    if (CurState == State::Normal && Tasks_.Count() > HurryAbove) {
        CurState = State::Fast;
    }
}

void ScrollTips::TaskDone() {
    if (CurState == State::Fast && Tasks_.Count() <= SlowAtMost) {
        CurState = State::Normal;
    }
}

float ScrollTips::GetSpeed() const {
    return CurState == State::Fast ? ScrollSpeed * FastSpeed : ScrollSpeed;
}

Task<> ScrollTips::Do() {
    while (!Tasks_.IsEmpty()) {
        Txt->node()->SetAnchoredPosition({0, 0});
        Txt->SetText(Tasks_.RemoveFirst());
        const float reference = ReferenceWidth();
        // The text must cross the reference width and its own: 1920 and 400 make 2320, or 14.5
        // seconds at a steady 160.
        const float way = reference + Txt->PreferredWidth();
        float scrolled = 0;
        while (scrolled < way) {
            co_await Wait::NextFrame(node());
            // The speed is read each frame, so a hurry speeds up the text already scrolling. The
            // curve's input passes 1 while the text's own width leaves: 2320 / 1920 is about 1.21.
            scrolled += SpeedCurve.Evaluate(scrolled / reference) * GetSpeed() * Time::DeltaTime();
            Txt->node()->SetAnchoredPosition({-scrolled, Txt->node()->AnchoredPosition().y});
        }
        TaskDone();
    }
    SetActive(false);
}

float ScrollTips::ReferenceWidth() const {
    const Handle<UICanvasRoot> root = UICanvasRoot::Instance();
    const Handle<CanvasScaler> scaler =
        root && root->canvas ? root->canvas->node()->GetComponent<CanvasScaler>() : nullptr;
    return scaler ? scaler->referenceResolution.x : node()->Size().x;
}

void WorldMsgBlock::Show() {
    if (queueMsg_.IsEmpty()) {
        Close();
        return;
    }
    SetActive(true);
    const Handle<Node> text = msgText->node();
    msgText->SetText(queueMsg_.RemoveFirst());
    text->SetAnchoredPosition({0, 0});
    // Measured after the text is back at its start, since its local x counts. A strip of 800, a
    // text of 300 and a start at 400 give 800 + 300 - 400 + 50 = 750, so the text ends at x -750.
    const float distance =
        image->Size().x + msgText->PreferredWidth() - text->LocalPosition().x + BlockEndRoom;
    targetPos_ = {-distance, 0, 0};
    Tweens::LocalMove(text, targetPos_, distance * speed)
        ->SetEase(Ease::Linear)
        ->OnComplete({this, &WorldMsgBlock::Show});
}

void WorldMsgBlock::Start() {
    queueMsg_.Clear();
    Show();
}

void TipsWithID::Start() {
    if (const Ref<TipMsgDefine> row = TabtoyLoaderExtension::ToTipDefine.Find(TipsID);
        row && tipsTxt) {
        tipsTxt->SetText(Localized(row->contentId));
    }
}

}  // namespace r47
