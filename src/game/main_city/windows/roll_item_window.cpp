/*
 * Plays a game of four face-down cards over the entries of a harvest. A click asks the server for
 * the prize, or draws one locally in test mode; the picked card turns up with it, and the other
 * cards then show what is left. Asking again turns the cards not yet won face down and shuffles
 * them for the next pick. The state field orders all this, from WaitingForPick through Asking,
 * Revealing, Revealed and Shuffling back to WaitingForPick, and clicks that do not fit the state
 * are ignored. The entries and the cards are separate lists, each with its own opened mark, and a
 * card gets its entry only when it is revealed.
 */
#include "game/main_city/windows/roll_item_window.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/random_utils.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "game/common/city/building_manager.h"
#include "game/common/faces/items.h"
#include "game/common/faces/main_city.h"
#include "game/common/jumps.h"
#include "net/server_connector.h"
#include "net/wire/city.h"
#include "texts/items.h"
#include "texts/main_city.h"
#include "ui/effects/card_turn.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(RollItemItem, Component,
              Fields(ItemImg, ItemNum, rotateCurve, allTime, front, back, costIcon, costName, Goted,
                     flyCurve),
              Optional(win), Methods(OnClicked, OnItemIcoClicked, TestFly, TestRotat));
R47_COMPONENT(RollItemWindow, WindowBase,
              Fields(itemMod, poses, mask, showWhenWaitClick, changeTimeMin, changeTimeMax,
                     changecount, RotateTime, isTest),
              Methods(OnAginClicked, TestShow));

void UIUtils::OpenRollItemWindow(const Ref<wire::SC_HandRes>& message) {
    if (const auto window = UIManager::Instance().OpenWindow<RollItemWindow>(PopUp)) {
        window->Show(message);
    }
}

// The harvest, as the server sent it, is the record.
R47_JUMP("OpenRollItemWindow", [](const JumpArgs& args) {
    // A record of another type, or none, opens nothing.
    if (const Ref<wire::SC_HandRes> harvest = args.record.AsOr<Ref<wire::SC_HandRes>>()) {
        UIUtils::OpenRollItemWindow(harvest);
    }
});

namespace {

constexpr int CardCount = 4;
constexpr int GoldId = 10;

// Seconds of game time since `start`, as a fraction of `duration`; 1 for no duration.

}  // namespace

// A card.

void RollItemItem::SetLukGot(const Ref<wire::HandResLuck>& value) {
    // Stored even when null, which clears the entry and leaves the faces as they were.
    _lukGot = value;
    if (!value) {
        return;
    }
    ItemImg->SetSprite(UIUtils::GetItemIconByConfigID(value->itemId));
    costIcon->SetSprite(UIUtils::GetItemIconByConfigID(GoldId));
    // WinCard raises rollIndex before the cards are filled, so after the first win they show the
    // price at index 1, that of the next roll. A card without a window shows the price at index 0.
    costName->SetText(ToString(RollItemWindow::RollCost(win ? win->rollIndex : 0)));
    const Ref<ItemDefine> item = TabtoyLoaderExtension::ToItemDefine.Find(value->itemId);
    ItemNum->SetText((item ? LanguageManager::ToLanguage(item->nameId) : "") + " x " +
                     UIUtils::ResourceFormatByInt(value->itemNum));
}

// The flag and the faces must agree, because RotateCard starts its turn from isFront: false goes
// with the back shown and the front hidden.
void RollItemItem::ResetFace() {
    isOpened = false;
    clicked = false;
    isFront = false;
    _lukGot = nullptr;
    node()->SetLocalEulerAngles({});
    front->SetLocalScale(1);
    back->SetLocalScale(1);
    front->SetActive(false);
    back->SetActive(true);
    Goted->SetActive(false);
}

Task<> RollItemItem::RotateCard() {
    // The flag changes only when the turn has ended, so a second turn begun before that would
    // start from the same old side.
    isFront = co_await UIUtils::TurnCard(node(), front, back, rotateCurve, allTime, isFront);
}

// Moves from where the card stands one frame after the call. The curve maps progress to the share
// of the way covered: from x 0 to x 100, a curve value of 0.5 puts the card at 50.
Task<> RollItemItem::FlyToPos(Vector3 pos, float ti) {
    co_await Wait::NextFrame(node());
    const double start = Time::Now();
    const Vector3 from = node()->Position();
    while (true) {
        const float t = UIUtils::ProgressSince(start, ti);
        node()->SetPosition(from + (pos - from) * flyCurve.Evaluate(t));
        if (t >= 1) {
            break;
        }
        co_await Wait::NextFrame(node());
    }
    // Lands exactly on the target, even if the curve does not end at 1.
    node()->SetPosition(pos);
}

void RollItemItem::OnClicked() {
    Log::Info("clic");
    if (win) {
        win->OnCardClicked(this);
    }
}

void RollItemItem::OnItemIcoClicked() {
    // A card has no entry until it is revealed, so the icon of an unrevealed one opens nothing.
    if (_lukGot) {
        UIUtils::OpenItemDetailWindow(_lukGot->itemId, false);
    }
}

// The window.

bool RollItemWindow::DataEqual(const Ref<wire::HandResLuck>& a, const Ref<wire::HandResLuck>& b) {
    // The position tells apart two entries with the same item and amount. A null matches nothing,
    // not even another null.
    return a && b && a->itemId == b->itemId && a->itemNum == b->itemNum && a->pos == b->pos;
}

int RollItemWindow::RollCost(int rollIndex) {
    const List<IntPair> pairs =
        ParseExcelStringTool::GetIntVec2(TabtoyLoader::GlobalConfig()->resLuckRollCost);
    if (pairs.IsEmpty()) {
        return 0;
    }
    // The price is the second number of a pair, and rolls past the end keep the last price: with
    // three pairs, a rollIndex of 5 reads pair 2.
    return pairs[std::clamp(rollIndex, 0, pairs.Count() - 1)].y;
}

void RollItemWindow::ShowMask(bool isSHow) { mask->SetActive(isSHow); }

void RollItemWindow::ShowWaitClick(bool show) {
    for (const Handle<Node>& control : showWhenWaitClick) {
        control->SetActive(show);
    }
}

void RollItemWindow::Show(const Ref<wire::SC_HandRes>& mes) {
    datas.Clear();
    for (const Ref<wire::HandResLuck>& luck : mes->luck) {
        datas.Add({.item = luck});
    }
    if (!_pool) {
        _pool.emplace(itemMod);
    }
    itemList = _pool->ContentList(CardCount);
    for (int i = 0; i < itemList.Count(); ++i) {
        const Handle<RollItemItem>& card = itemList[i];
        card->win = this;
        // A card from the pool forgets the table it lay on before.
        card->ResetFace();
        // With fewer places than cards, the remaining cards stay where they are.
        if (i < poses.Count()) {
            card->node()->SetPosition(poses[i]->Position());
        }
        card->index = i;
    }
    state = WaitingForPick;
    rollIndex = 0;
    aginClicked = false;
    lukGot = nullptr;
    lastclickedItem = nullptr;
    ShowMask(false);
    ShowWaitClick(false);
}

void RollItemWindow::OnCardClicked(const Handle<RollItemItem>& clickedItem) {
    if (state != WaitingForPick || !clickedItem || clickedItem->isOpened) {
        return;
    }
    lastclickedItem = clickedItem;
    // Set before the request goes out, so that further clicks are ignored while the answer is
    // awaited.
    state = Asking;
    for (const Handle<RollItemItem>& card : itemList) {
        card->clicked = card == clickedItem;
    }
    Ask();
}

Task<> RollItemWindow::Ask() {
    if (isTest) {
        // Drawing only from entries not yet opened keeps a test game from giving the same prize
        // twice.
        const List<Ref<wire::HandResLuck>> left =
            datas.Where([](const HandResDataObj& d) { return !d.isOpend; })
                .Select([](const HandResDataObj& d) { return d.item; });
        lukGot = RandomUtils::RandomItem(left);
        co_await Wait::Seconds(1, node());
        co_await WinCard();
        co_return;
    }
    const Ref<wire::SC_RollResLuck> reply = co_await BuildingManager::PickHarvestLuck(this);
    // Only result 4 leads to a reveal. Any other result, or no reply, shows a tip and closes the
    // window.
    if (reply && reply->result == 4) {
        lukGot = reply->luck;
        co_await WinCard();
        co_return;
    }
    UIUtils::SimpleTips(reply && reply->result == 0 ? Localized(Texts::OperationFailed)
                                                    : Localized(Texts::LuckRefused));
    FinishWindow();
    state = WaitingForPick;
}

Task<> RollItemWindow::WinCard() {
    const int found =
        datas.FindIndex([&](const HandResDataObj& d) { return DataEqual(d.item, lukGot); });
    if (found < 0) {
        Log::Error("数据找不到");
        co_return;
    }
    // Marks the entry as won, which keeps it out of later draws and out of what the other cards
    // show.
    datas[found].isOpend = true;
    state = Revealing;
    rollIndex += 1;
    co_await rotateItems();
}

Task<> RollItemWindow::rotateItems() {
    ShowMask(true);
    ShowWaitClick(false);
    const Handle<RollItemItem> picked = lastclickedItem;
    picked->SetLukGot(lukGot);
    // Both lists are taken before the first turn. The picked card is excluded by name because its
    // isOpened is set only after it has turned. In the first round three cards meet three entries,
    // in the second two meet two.
    const List<Handle<RollItemItem>> cards = itemList.Where(
        [&](const Handle<RollItemItem>& card) { return !card->isOpened && card != picked; });
    const List<Ref<wire::HandResLuck>> entries =
        datas
            .Where(
                [&](const HandResDataObj& d) { return !d.isOpend && !DataEqual(d.item, lukGot); })
            .Select([](const HandResDataObj& d) { return d.item; });
    co_await picked->RotateCard();
    picked->isOpened = true;
    picked->clicked = false;
    // At this point isOpened is true just for cards the player has won. The cards revealed below
    // turn face up but keep it false, which is how Change later knows which to shuffle.
    for (const Handle<RollItemItem>& card : itemList) {
        card->Goted->SetActive(card->isOpened);
    }
    for (int i = 0; i < entries.Count() && i < cards.Count(); ++i) {
        cards[i]->SetLukGot(entries[i]);
        // Awaited inside the loop, so the cards turn one after another.
        co_await cards[i]->RotateCard();
    }
    state = Revealed;
    ShowMask(false);
    ShowWaitClick(true);
}

void RollItemWindow::OnAginClicked() {
    if (state == Revealed) {
        // Only notes the wish; Update acts on it and clears it.
        aginClicked = true;
    }
}

void RollItemWindow::Update() {
    if (state != Revealed || !aginClicked) {
        return;
    }
    aginClicked = false;
    if (!itemList.Exists([](const Handle<RollItemItem>& card) { return !card->isOpened; })) {
        UIUtils::SimpleTips(Localized(Texts::LuckRefused));
        return;
    }
    // Changed before the shuffle starts, so the next Update does not start a second one.
    state = Shuffling;
    Change();
}

Task<> RollItemWindow::Change() {
    ShowMask(true);
    co_await Wait::NextFrame(node());
    const List<Handle<RollItemItem>> li =
        itemList.Where([](const Handle<RollItemItem>& card) { return !card->isOpened; });
    for (const Handle<RollItemItem>& card : li) {
        // Not awaited, so all the cards turn together. The wait below gives them RotateTime for
        // it; a shorter time than the turn takes would let them fly while still turning.
        card->RotateCard();
    }
    const int n = li.Count();
    co_await Wait::Seconds(RotateTime, node());
    // The places are fixed before anything moves. From here on a card's index is a slot in this
    // list, which holds only the places of cards not yet won.
    const List<Vector3> places =
        li.Select([](const Handle<RollItemItem>& card) { return card->node()->Position(); });
    // Makes changecount + 1 rounds, and none for a single card, which has nowhere to go.
    for (int r = 0; r <= changecount && n > 1; ++r) {
        List<int> taken;
        for (const Handle<RollItemItem>& card : li) {
            Log::Info("index:" + ToString(card->index));
            List<int> candidates;
            for (int slot = 0; slot < n; ++slot) {
                if (slot != card->index && !taken.Contains(slot)) {
                    candidates.Add(slot);
                }
            }
            // Only the last card can find no candidate, and then its own slot is the one still
            // free, so no two cards share a place. With cards at 0, 1 and 2, if the first takes 1
            // and the second 0, the third stays at 2.
            if (!candidates.IsEmpty()) {
                card->index = RandomUtils::RandomItem(candidates);
                taken.Add(card->index);
            }
        }
        const float t =
            changecount > 0 ? static_cast<float>(r) / static_cast<float>(changecount) : 1;
        // Flight time runs from changeTimeMax in the first round to changeTimeMin in the last.
        // With a changecount of 4, t goes 0, 0.25, 0.5, 0.75, 1; with 0, the single round uses
        // changeTimeMin.
        const float ti = Lerp(changeTimeMax, changeTimeMin, t);
        for (const Handle<RollItemItem>& card : li) {
            // The flights of a round start together, and the wait after the loop holds back the
            // next round for as long as they are meant to take.
            card->FlyToPos(places.GetOr(card->index, card->node()->Position()), ti);
        }
        co_await Wait::Seconds(ti, node());
    }
    state = WaitingForPick;
    ShowWaitClick(true);
    ShowMask(false);
}

// Deals four made-up entries along the same path as a real harvest. They differ in item and
// position, so DataEqual can tell them apart.
void RollItemWindow::TestShow() {
    wire::SC_HandRes sample;
    const int items[] = {10, 11, 12, 13};
    for (int i = 0; i < CardCount; ++i) {
        sample.luck.Add(Share(wire::HandResLuck{.itemId = items[i], .itemNum = 10, .pos = i}));
    }
    Show(Share(sample));
}

void RollItemWindow::onChangePos1() {
    state = Shuffling;
    Change();
}

void RollItemWindow::setIndex(const List<Handle<RollItemItem>>& li) {
    for (int i = 0; i < li.Count(); ++i) {
        li[i]->index = i;
    }
}

Task<> RollItemWindow::StartAni() {
    while (true) {
        co_await Wait::NextFrame(node());
    }
}

}  // namespace r47
