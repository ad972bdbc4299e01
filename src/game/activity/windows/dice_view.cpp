/*
 * Plays a dice game on one of two boards, told apart by dicetype. The view fills the cells from
 * the table rows that match the panel held by DiceManager, sends a roll to the server, plays the
 * die and lets DiceRound walk the piece, with a second move where the answer asks for one. The
 * walk is only a show: at its end the position and the collected cells are taken from the panel
 * again. rolling_ covers a roll from request to end, isRuning the part in which things move.
 */
#include "game/activity/windows/dice_view.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/parse_excel_string_tool.h"
#include "config/tabtoy_loader.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/animation/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "game/activity/dice_manager.h"
#include "game/common/faces/shop.h"
#include "game/common/items/item_manager.h"
#include "game/common/player/player_manager.h"
#include "texts/activity.h"
#include "texts/items.h"
#include "texts/ui.h"
#include "ui/effects/ui_special_effect.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(Item_DiceView, Component, Fields(img_icon, text_num), Optional(img_light));
R47_COMPONENT(DiceRound, Component, Fields(img_currentpos, tranlist));
R47_COMPONENT(DiceView, SpringViewBase,
              Fields(dicetype, text_round, roundpanel, btn_normal, btn_gold, text_normalNum,
                     text_goldNum, die),
              Optional(item_big), Methods(OnClick_Normal, OnClick_Gold, OnClick_Shop));

namespace {

// The items that count the board's points, and the spring board's.
constexpr int DicePoints = 50;
constexpr int SpringPoints = 52;
constexpr float TipSeconds = 0.6F;
constexpr float TipFade = 1.2F;
constexpr float DieSeconds = 2;
constexpr float Pause = 0.5F;
// Above the cell that it stands on.
constexpr Vector2 PieceLift = {0, 100};

const Color TakenInk = Color::FromBytes(150, 150, 150, 255);
const Color Ink = Color::FromBytes(255, 255, 255, 255);

void ShowReward(const Handle<Image>& icon, const Handle<Label>& number, const std::string& reward) {
    const Ref<IntPair> item = ParseExcelStringTool::ToVec2(reward);
    if (!item) {
        icon->SetActive(false);
        number->SetText("");
        return;
    }
    icon->SetSprite(UIUtils::GetItemIconByConfigID(item->x));
    icon->SetActive(true);
    number->SetText(ToString(item->y));
}

// Made on first need, at the cell's middle.
// A cell's effect shown, made the first time it is; or hidden.
void ShowEffect(Handle<Node>& slot, const Handle<Node>& cell, const char* name, bool shown) {
    if (shown && !slot) {
        slot = AC_UI::GetAssetFromUI<Node>(name, cell);
        if (slot) {
            slot->SetLocalPosition({0, 0, 0});
        }
    }
    if (slot) {
        slot->SetActive(shown);
    }
}

}  // namespace

// The cells.

void Item_DiceView::Awake() {
    // The light is an optional field; without it the image of the first child serves. Both may be
    // missing, which is why the methods that use the light test it.
    if (!img_light && node()->ChildCount() > 0) {
        img_light = node()->Child(0)->GetComponent<Image>();
    }
}

Vector2 Item_DiceView::anchorPos() const { return node()->AnchoredPosition(); }

void Item_DiceView::SetData(const Ref<DiceDefine>& row) {
    if (!row) {
        img_icon->SetActive(false);
        text_num->SetText("");
        return;
    }
    // Takes off the grey of an earlier fill, so SetItemGray must run after the cells are filled.
    SetGet(false);
    if (row->type == 0) {
        ShowReward(img_icon, text_num, row->reward);
    } else if (row->type == 1 || row->type == 2) {
        img_icon->SetSprite(AC_UI::IsIn_AC_UI(row->icon) ? AC_UI::GetAssetFromUI<Sprite>(row->icon)
                                                         : nullptr);
        img_icon->SetActive(true);
        text_num->SetText("");
    }
    ShowEff_Special(!row->eff.empty());
}

void Item_DiceView::SetData_Big(const Ref<DiceBigDefine>& row) {
    if (!row) {
        img_icon->SetActive(false);
        text_num->SetText("");
        return;
    }
    SetGet(false);
    ShowReward(img_icon, text_num, row->reward);
}

void Item_DiceView::SetGet(bool collected) {
    UISpecialEffectExtension::SetSaturation(img_icon, collected ? 0 : 1);
    text_num->SetColor(collected ? TakenInk : Ink);
}

// Ends the selection effect whichever way the light goes, so PlayRoll and SetPos clear what the
// last walk left by calling this on every cell.
void Item_DiceView::ShowLight(bool shown) {
    ShowEff(false);
    if (img_light) {
        img_light->SetActive(shown);
    }
}

void Item_DiceView::ShowEff(bool shown) {
    ShowEffect(obj_eff, node(), "uieff_vip_xuanzhong_01", shown);
}

void Item_DiceView::ShowEff_Special(bool shown) {
    ShowEffect(obj_specialeff, node(), "uieff_vip_light_01", shown);
}

void Item_DiceView::ShowEff_Light() {
    ShowEff(false);
    // The flash is started and not awaited, so the walk keeps its own pace while cells behind the
    // piece are still fading.
    Flash();
}

void Item_DiceView::ShowEff_Select() {
    ShowEff(true);
    Blink();
}

Task<> Item_DiceView::Flash() {
    if (!img_light) {
        co_return;
    }
    img_light->SetActive(true);
    img_light->SetAlpha(1);
    co_await Tweens::Fade(img_light, 0, 0.2F);
    // Full alpha is restored before hiding, because ShowLight only switches the image on and would
    // otherwise show it transparent.
    img_light->SetAlpha(1);
    img_light->SetActive(false);
}

Task<> Item_DiceView::Blink() {
    if (!img_light) {
        co_return;
    }
    img_light->SetActive(true);
    img_light->SetAlpha(1);
    // Four fades of 0.1 seconds, 0.4 in all. The last ends at full alpha and nothing hides the
    // image, so the landing cell stays lit until a later ShowLight or Flash puts it out.
    for (const float alpha : {0.0F, 1.0F, 0.0F, 1.0F}) {
        co_await Tweens::Fade(img_light, alpha, 0.1F);
    }
}

// The board.

void DiceRound::SetPos(int pos) {
    // The position is clamped to the board: on 20 cells, 25 becomes 19 and -1 becomes 0. An empty
    // board gives 0.
    currentPos = tranlist.IsEmpty() ? 0 : std::clamp(pos, 0, tranlist.Count() - 1);
    for (int i = 0; i < tranlist.Count(); ++i) {
        tranlist[i]->ShowLight(i == currentPos);
    }
    SetCurrentPos(currentPos);
    isRuning = false;
}

// Moves only the picture of the piece. currentPos stays as it was, and Play_Run relies on that
// while it counts from the starting cell.
void DiceRound::SetCurrentPos(int index) {
    if (tranlist.HasIndex(index)) {
        img_currentpos->node()->SetAnchoredPosition(tranlist[index]->anchorPos() + PieceLift);
    }
}

Task<> DiceRound::PlayRoll(int num, bool gold) {
    for (int i = 0; i < tranlist.Count(); ++i) {
        tranlist[i]->ShowLight(i == currentPos);
    }
    co_await Play_Run(num, gold);
}

Task<> DiceRound::Play_Run(int num, bool gold) {
    Log::Info("Run {0}   {1}", num, gold);
    // Starts a new list for BlinkGold. PlayGoon_Run does not clear it, so a second gold move
    // forward blinks together with the cells of the first.
    goldlist.Clear();
    if (tranlist.HasIndex(currentPos)) {
        tranlist[currentPos]->ShowLight(false);
    }
    co_await Wait::Seconds(StepSeconds, this);
    for (int jump = 1; jump <= num; ++jump) {
        // Running past the end of the board stops the walk on the first cell and drops the rest of
        // the roll. On 20 cells, from 18 with a roll of 4, the piece passes 19; then jump is set
        // to 4 and cell 0 becomes the landing.
        int index = currentPos + jump;
        if (index >= tranlist.Count()) {
            index = 0;
            jump = num;
        }
        co_await Pass(index, gold, jump == num);
    }
    if (gold) {
        BlinkGold();
        // Longer than the 0.4 seconds that the blink takes, so a second move starts after it.
        co_await Wait::Seconds(Pause, this);
    }
    // Changed only now, since the loop computes each cell from the starting position.
    currentPos += num;
    if (currentPos >= tranlist.Count()) {
        currentPos = 0;
    }
}

// A gold walk lights the cells it passes; a normal one flashes them and blinks where it lands.
Task<> DiceRound::Pass(int index, bool gold, bool last) {
    const Handle<Item_DiceView>& cell = tranlist[index];
    if (gold) {
        cell->ShowLight(true);
        goldlist.Add(cell);
    } else if (!last) {
        cell->ShowEff_Light();
    } else {
        cell->ShowEff_Select();
    }
    SetCurrentPos(index);
    co_await Wait::Seconds(StepSeconds, this);
}

void DiceRound::BlinkGold() {
    for (const Handle<Item_DiceView>& cell : goldlist) {
        cell->ShowEff_Select();
    }
}

Task<> DiceRound::PlayGoon_Run(int point, bool gold) {
    // Covers the -1 that stands for an answer without a second move.
    if (!tranlist.HasIndex(point)) {
        co_return;
    }
    // Going back, cells are flashed in either mode: from 10 to 7 the piece flashes 10, 9 and 8 and
    // blinks on 7. Going forward, the start cell is passed once more, and a target equal to the
    // start gives a single landing.
    if (point < currentPos) {
        for (int index = currentPos; index > point; --index) {
            tranlist[index]->ShowEff_Light();
            SetCurrentPos(index);
            co_await Wait::Seconds(StepSeconds, this);
        }
        tranlist[point]->ShowEff_Select();
        SetCurrentPos(point);
        currentPos = point;
        co_return;
    }
    for (int index = currentPos; index <= point; ++index) {
        co_await Pass(index, gold, index == point);
    }
    if (gold) {
        BlinkGold();
    }
    currentPos = point;
}

// The view.

void DiceView::OnEnable() {
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        Listen(player->resourceEvent, &DiceView::OnResEvent);
    }
}

void DiceView::Init(Handle<Component> mainwindow, Handle<Component> tabitem) {
    SpringViewBase::Init(std::move(mainwindow), std::move(tabitem));
    OnResEvent({});
    HostedInit();
}

// Hides the whole view when the panel cannot be had. Init() waits for the answer because it draws
// from the panel that the manager holds.
Task<> DiceView::HostedInit() {
    const bool held = co_await Manager<DiceManager>().Send_CS_DiceSpringPanel();
    node()->SetActive(held);
    if (!held) {
        Log::Error("获取数据失败");
        co_return;
    }
    Init();
}

// Hosted, the host's counter shows the board's points.
void DiceView::OnResEvent(const PlayerManager::Resources&) {
    if (ISpringViewHost* host = Host()) {
        host->SetItemShow(
            UIUtils::GetItemNumByConfigId(dicetype == BoardType ? DicePoints : SpringPoints), "");
    }
}

void DiceView::CloseWindow() {
    SpringViewBase::CloseWindow();
    if (!canclose()) {
        UIUtils::SimpleTips(Localized(Texts::StayOnPage), TipSeconds, TipFade);
        return;
    }
    if (ISpringViewHost* host = Host()) {
        host->CloseUI();
    }
}

void DiceView::Init() {
    die->SetActive(false);
    // However the build ends, the board is still again.
    roundpanel->isRuning = false;
    const Ref<wire::SC_DicePanel> panel = Manager<DiceManager>().Data_DicePanel;
    if (!panel) {
        return;
    }
    // Both boards read the same panel field of the manager, so a panel that belongs to the other
    // board must not be drawn here.
    if (panel->diceType != dicetype) {
        Log::Error("配置类型和返回数据类型不一样");
        return;
    }
    SetItemNum();
    text_round->SetText(Localized(Texts::DiceLap, panel->round));
    if (item_big) {
        item_big->SetData_Big(TabtoyLoader::Config().DiceBig.Find(
            [&panel](const Ref<DiceBigDefine>& row) { return row->id == panel->round; }));
    }
    // Four keys pick the rows, and sorting by point ties them to cells by order: the row with the
    // lowest point goes to cell 0. Gaps in the numbers do not leave empty cells.
    List<Ref<DiceDefine>> rows = TabtoyLoader::Config().Dice.Where([&](const Ref<DiceDefine>& row) {
        return row->actId == panel->actId && row->turn == panel->turn &&
               row->round == panel->round && row->diceType == dicetype;
    });
    rows.SortBy([](const Ref<DiceDefine>& row) { return row->point; });
    const List<Handle<Item_DiceView>>& cells = roundpanel->tranlist;
    for (int i = 0; i < cells.Count(); ++i) {
        if (rows.HasIndex(i)) {
            cells[i]->SetData(rows[i]);
        } else {
            cells[i]->SetData(nullptr);
            Log::Error("配置格子数量不对 {0}", i + 1);
        }
    }
    // Points count from 1 and cells from 0, so point 7 is cell 6.
    roundpanel->SetPos(panel->point - 1);
    SetItemGray();
}

void DiceView::SetItemNum() {
    const DiceManager& dice = Manager<DiceManager>();
    const bool board = dicetype == BoardType;
    text_normalNum->SetText(ToString(
        dice.Item(board ? DiceItemType::DICENORMAL : DiceItemType::SPRINGDICENORMAL).currentNum()));
    text_goldNum->SetText(ToString(
        dice.Item(board ? DiceItemType::DICEHIGH : DiceItemType::SPRINGDICEHIGH).currentNum()));
}

// A number that is no cell of the board marks nothing.
void DiceView::SetItemGray() {
    const Ref<wire::SC_DicePanel> panel = Manager<DiceManager>().Data_DicePanel;
    if (!panel) {
        return;
    }
    // Only adds marks; taking them off is left to SetData.
    for (const int n : panel->reward) {
        if (roundpanel->tranlist.HasIndex(n - 1)) {
            roundpanel->tranlist[n - 1]->SetGet(true);
        }
    }
}

void DiceView::OnClick_Shop() {
    const wire::MarketType market = dicetype == BoardType ? wire::MarketType::MktpDiceturnroll
                                                          : wire::MarketType::MstpDicespring;
    UIUtils::OpenMarket(market, List<int>{static_cast<int>(market)});
}

Task<> DiceView::Roll(bool gold) {
    if (!CanRoll()) {
        UIUtils::SimpleTips(Localized(Texts::StayOnPage), TipSeconds, TipFade);
        co_return;
    }
    const bool board = dicetype == BoardType;
    const DiceItemType item =
        gold ? (board ? DiceItemType::DICEHIGH : DiceItemType::SPRINGDICEHIGH)
             : (board ? DiceItemType::DICENORMAL : DiceItemType::SPRINGDICENORMAL);
    if (!Manager<DiceManager>().Item(item).enough()) {
        UIUtils::SimpleTips(Localized(Texts::NothingToUse), TipSeconds, TipFade);
        co_return;
    }
    rolling_ = true;
    Manager<ItemManager>().showItemTips = false;
    const ScopeExit done([self = Handle<DiceView>(this)] {
        // Runs on every way out once the roll has begun: no answer, a finished show or one cut
        // short. The handle is tested since the view may be gone by then.
        if (self) {
            self->rolling_ = false;
            if (self->roundpanel) {
                self->roundpanel->isRuning = false;
            }
        }
        if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
            items->showItemTips = true;
        }
    });
    const int type = gold ? 1 : 0;
    const Ref<wire::SC_Dice> reply =
        co_await (board ? Manager<DiceManager>().Send_CS_Dice(type)
                        : Manager<DiceManager>().Send_CS_DiceSpring(type));
    if (!reply) {
        co_return;
    }
    SetItemNum();
    co_await DoDiceRoll(reply, gold);
}

Task<> DiceView::DoDiceRoll(Ref<wire::SC_Dice> reply, bool gold) {
    roundpanel->isRuning = true;
    // The name joins the colour and the number rolled, such as Golden_4 or Silver_4. A missing
    // animation is only logged; the walk goes on.
    const std::string animation = (gold ? "Golden_" : "Silver_") + ToString(reply->rollPoint);
    if (die->HasAnimation(animation)) {
        die->SetAnimation(0, animation, false);
    } else {
        Log::Error("The die has no animation {0}", animation);
    }
    co_await Wait::NextFrame(this);
    die->SetActive(true);
    co_await Wait::Seconds(DieSeconds, this);
    die->SetActive(false);
    co_await roundpanel->PlayRoll(std::max(reply->rollPoint, 0), gold);
    // Turned into a cell index, with -1 for no second move. Type 1 is compared with currentPos
    // after the first walk, so it plays only toward a lower cell; type 2 plays in either
    // direction.
    const int second = reply->secondMove ? reply->secondMove->point - 1 : -1;
    if (reply->type == 1 && second < roundpanel->currentPos) {
        UIUtils::SimpleTips(Localized(Texts::DiceMovesOn), TipSeconds, TipFade);
        co_await Wait::Seconds(Pause, this);
        co_await roundpanel->PlayGoon_Run(second, gold);
    } else if (reply->type == 2) {
        UIUtils::SimpleTips(Localized(Texts::DiceMovesTo), TipSeconds, TipFade);
        co_await Wait::Seconds(Pause, this);
        co_await roundpanel->PlayGoon_Run(second, gold);
    }
    for (const Ref<wire::DiceTurnTableReward>& reward : reply->getReward) {
        UIUtils::SimpleItemTips(reward->itemId, reward->itemNum, 0.2F, 2.0F);
    }
    co_await Wait::Seconds(Pause, this);
    DiceManager& dice = Manager<DiceManager>();
    // Another turn means other table rows, so the board is built again; otherwise it is enough to
    // set the piece where the panel has it and grey the collected cells.
    if (dice.diceTurnChange) {
        Init();
        co_return;
    }
    roundpanel->SetPos(dice.Data_DicePanel ? dice.Data_DicePanel->point - 1 : 0);
    SetItemGray();
}

}  // namespace r47
