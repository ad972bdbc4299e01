/*
 * Turns a notice of punishment, reward or awe into a picture and a text, shows them, and closes
 * the window after a set time. Show builds both through GiveNoticeOf, which words the text for one
 * of two sides by isFromHuangdi; ShowView takes ready-made text and picture instead. Both end in
 * CloseAfter, ShowView only when autoClose asks for it.
 */
#include "game/court/windows/show_give_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/court/official_posts.h"
#include "game/common/player/ui_sprite.h"
#include "texts/court.h"

namespace r47 {

R47_COMPONENT(ShowGiveWindow, WindowBase, Fields(desTxt, image));

namespace {

constexpr int Punished = 1;
constexpr int Bestowed = 2;
constexpr int Awed = 3;

std::string PostName(int guanzhiId) {
    const Ref<GuanZhiDefine> row = TabtoyLoaderExtension::ToGuanZhiDefine.Find(guanzhiId);
    return row ? LanguageManager::ToLanguage(row->nameId) : "";
}

}  // namespace

// Reads the amount from the first pair of table row 1, and gives 0 if the row or its pairs are
// missing.
int ShowGiveWindow::BestowedAmount() {
    const Ref<GuanzhiCelueDefine> first = TabtoyLoaderExtension::ToGuanzhiCelueDefine.Find(1);
    const List<IntPair> pairs = first ? OfficialPosts::IntPairs(first->data) : List<IntPair>{};
    return pairs.IsEmpty() ? 0 : pairs[0].y;
}

GiveNotice GiveNoticeOf(const wire::SC_ShowGivePanel& mes, bool isFromHuangdi) {
    const int amount = ShowGiveWindow::BestowedAmount();
    switch (mes.giveType) {
    case Punished:
        return {"guanzhi_chengfa",
                isFromHuangdi ? Localized(Texts::GivePunishDone, mes.fromPlayerName)
                              : Localized(Texts::GivePunishNotice, PostName(mes.fromGuanzhiId),
                                          mes.fromPlayerName)};
    case Bestowed:
        // With an amount of 100 and an itemNum of 30, the notice gets 100, 70 and 30; the other
        // side's text gets the name and the full amount.
        return {"guanzhi_shangci",
                isFromHuangdi
                    ? Localized(Texts::GiveRewardDone, mes.fromPlayerName, amount)
                    : Localized(Texts::GiveRewardNotice, PostName(mes.fromGuanzhiId),
                                mes.fromPlayerName, amount, amount - mes.itemNum, mes.itemNum)};
    case Awed:
        return {"weiweijiuzhao02", isFromHuangdi
                                       ? Localized(Texts::GiveAweDone, mes.fromPlayerName)
                                       : Localized(Texts::GiveAweNotice, mes.fromPlayerName)};
    default:
        return {"", ""};
    }
}

void ShowGiveWindow::Show(const Ref<wire::SC_ShowGivePanel>& mes, bool isFromHuangdi) {
    const GiveNotice notice = GiveNoticeOf(*mes, isFromHuangdi);
    // A kind of notice that the client does not know keeps the last picture.
    if (!notice.sprite.empty()) {
        PlayerUi::ShowSprite(image, notice.sprite);
    }
    desTxt->SetText(notice.text);
    CloseAfter(NoticeSeconds);
}

Task<> ShowGiveWindow::ShowView(std::string desText, Ref<Sprite> sprite, bool autoClose,
                                float autoCloseTime) {
    desTxt->SetText(desText);
    image->SetSprite(sprite);
    // Unlike Show, which keeps the last picture, a null sprite hides the image.
    image->node()->SetActive(sprite != nullptr);
    if (autoClose) {
        co_await CloseAfter(autoCloseTime);
    }
}

Task<> ShowGiveWindow::CloseAfter(float seconds) {
    const Handle<ShowGiveWindow> self = this;
    co_await Wait::Seconds(seconds, self->node());
    // The window may have been closed by hand during the wait, so it is finished only while it is
    // still on the stack.
    if (self && self->IsOnStack()) {
        self->FinishWindow();
    }
}

}  // namespace r47
