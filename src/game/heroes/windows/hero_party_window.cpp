/*
 * Runs the banquet window from the server's last guest list, held in _mes. Opening it subscribes
 * to the list, to single guest updates and to item changes, then asks for the list. Each of those
 * events goes through RefreshAll to ShowLeftList, which rebuilds the left list, settles the
 * selection and has RefreshMid redraw the rest. That drawing also sets the flags that the gift,
 * recruit and invite buttons test, so the buttons depend on a finished refresh. Update separately
 * runs the button's pulse and the countdown.
 */
#include "game/heroes/windows/hero_party_window.h"

#include <cmath>

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "core/color_utils.h"
#include "engine/animation/animator.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/wait.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/bar_manager.h"
#include "game/common/heroes/hero_show.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/common/items/item_manager.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/heroes/windows/hero_select_window.h"
#include "net/server_connector.h"
#include "net/wire/common.h"
#include "texts/city.h"
#include "texts/common.h"
#include "texts/heroes.h"
#include "texts/items.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"
#include "ui/utils/time_texts.h"
#include "ui/utils/tips.h"
#include "ui/widgets/help_panels.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {

R47_COMPONENT(PartyHeroSelectListViewItem, BaseListViewItem,
              Fields(vSelectedBG, heroShow, HaveObj, NotHaveObj, pointTxt, haveInvitedObj,
                     heroPartyWindow),
              Methods(OnClick));
R47_COMPONENT(PartyItemsListViewItems, Component,
              Fields(view, vItemFellNumber, vHaveNoItem, vHaveItem, giveButtonEffect),
              Methods(OnItemGiveButtonClicked, OnItemGetButtonClicked));
R47_COMPONENT(HeroPartyWindow, WindowBase,
              Fields(vHeroName, vHeroLv, vFeelNumText, vPower, vCostGoldNumberText, vInviteTime,
                     vInviteCardNum, vFeelSlider, vInviteItemIcon, renderTextureTool, vInviting,
                     leftListView, itemToGiveParent, PartyGiveItem, rescurtBtnEffect, RescuitButton,
                     ViewInviteButton, ViewInviteItemBuy),
              Methods(OnClose, OnInviteClicked, OnHeroDetailClicked, OnClick_OpenHeroList,
                      OnRecruitClicked, OnGetHero, OnInviteItemNeedButtonClicked, OnInviteItemBuy,
                      OnDetailButtonClicked));

namespace {

// A guest already recruited takes no more gifts.
constexpr int Invited = -1;
// Below this favour a guest cannot be asked at all; from it the chance starts at 20%.
constexpr int RecruitFloor = 500;
constexpr float BaseChance = 20;
// The part of the chance still to be earned above the base: 20% at the floor plus 80% spread up to
// the needed favour makes 100%.
constexpr float ChanceSpan = 0.8F;
// The pools of guests that the hero list shows, best first.
constexpr int GuestGroups[] = {10, 9, 8, 7};
constexpr int RulesTip = 20005;
constexpr std::string_view AttackClip = "Attack";
constexpr std::string_view IdleClip = "Idle";
// The recruit button's pulse: a step of its phase each frame, wrapped after a thousand turns.
constexpr float PulseStep = 0.1F;
// The cosine is about 1 here, as it is at phase zero, so going back to zero causes no visible
// jump.
constexpr float PulseWrap = 3141.5928F;
// A divisor, so a larger number gives a weaker pulse: 10 keeps the button's scale between 0.9 and
// 1.1.
constexpr float PulseDepth = 10;
constexpr std::string_view FeelColour = "#b6f6ff";

// Guests the player does not own, or whose live data is absent, count as level 1.
int OwnedLevel(int heroId) {
    const Ref<Hero> hero = Manager<HeroTrainManager>().GetHeroById(heroId);
    return hero && hero->dynamicData() ? hero->dynamicData()->level : 1;
}

void ShowTip(int text) { UIUtils::SimpleTips(LanguageManager::ToLanguage(text)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// The cells

void PartyHeroSelectListViewItem::SetData(const Any& value, Handle<ListView> listView) {
    BaseListViewItem::SetData(value, listView);
    data = value.As<LeftListViewData>();
    // The row is not tested here, because ShowLeftList adds a guest only when its table row was
    // found.
    const Ref<HeroDefine>& row = data.HeroConfig;
    vSelectedBG->SetActive(heroPartyWindow->SelectedHeroID() == row->id);
    const int level = OwnedLevel(row->id);
    heroShow->SetHeroDefine(row, level);
    if (heroShow->vName) {
        heroShow->vName->SetText(TabtoyLoaderExtension::HeroNameWithColor(row) + " " +
                                 UIUtils::LevelText(level));
    }
    const bool owned = Manager<HeroTrainManager>().GetHeroById(row->id) != nullptr;
    HaveObj->SetActive(owned);
    NotHaveObj->SetActive(!owned);
    // Only the current favour is coloured; 320 of 800 shows a coloured 320 followed by a plain
    // /800.
    pointTxt->SetText(Format("<color={0}>{1}</color>/{2}", FeelColour,
                             heroPartyWindow->GetHeroFeel(row->id), row->needFeel));
    haveInvitedObj->SetActive(heroPartyWindow->GetHeroIsInvited(row->id));
}

void PartyHeroSelectListViewItem::OnClick() {
    // A click during loading changes nothing but shows a tip, so the selection stays where it was.
    if (heroPartyWindow->State() == PartyState::Loading) {
        ShowTip(Texts::PartyLoading);
        return;
    }
    heroPartyWindow->SetSelectedHeroID(data.HeroConfig->id);
}

void PartyItemsListViewItems::SetData(const ItemToGiveListViewData& data) {
    _data = data;
    const int itemId = data.showContoler->ConfigID();
    const int held = data.showContoler->ItemNum();
    view->SetConfigId(itemId, held, true);
    if (view->vNum) {
        view->vNum->SetText(UIUtils::ResourceFormatByInt(held));
        view->vNum->SetColor(held != 0 ? ColorUtils::GREEN : ColorUtils::RED);
    }
    vItemFellNumber->SetText(Localized(Texts::PartyGiftFavour, data.ItemFeelNumber));
    vHaveNoItem->SetActive(held == 0);
    vHaveItem->SetActive(held != 0);
    itemConfigID = itemId;
    SetActive(true);
    // This reads a flag that ShowGoldItem sets, so that method has to run before the gift cells
    // are filled.
    const bool invited = data.Window && data.Window->isHeroInvited;
    giveButtonEffect->SetStatus(invited, invited);
}

void PartyItemsListViewItems::OnItemGiveButtonClicked() {
    if (_data.Window) {
        _data.Window->GiveItemToHero(itemConfigID);
    }
}

void PartyItemsListViewItems::OnItemGetButtonClicked() {
    UIUtils::OpenItemDetailWindow(itemConfigID, true);
}

// ---------------------------------------------------------------------------------------------
// The window

void HeroPartyWindow::DoEnable() {
    // If the window was left during a gift animation the flag could still be set, and
    // GiveItemToHero would then skip its animation from now on.
    isAni = false;
    BarManager& bar = Manager<BarManager>();
    Listen(bar.PartyHeroInfo, &HeroPartyWindow::OnPartyHeroInfo);
    Listen(bar.PartyInfo, &HeroPartyWindow::OnPartyInfo);
    Listen(Manager<ItemManager>().OnItemChangeAction, &HeroPartyWindow::RefreshAll);
    // Forgetting the old choice makes ShowLeftList take the first guest. The list is requested
    // last, once the listeners are in place to receive it.
    _selectedHeroId = -1;
    AskPartyInfo();
}

void HeroPartyWindow::AskPartyInfo() { BarManager::AskParty(); }

void HeroPartyWindow::OnPartyInfo(const Ref<wire::SC_PartyInfo>& info) {
    for (const Ref<wire::PartyHeroInfo>& guest : info->info) {
        TabtoyLoaderExtension::ToHeroDefine.FromServer("a hero", guest->heroId);
    }
    _mes = info;
    RefreshAll();
}

void HeroPartyWindow::OnPartyHeroInfo(const Ref<wire::SC_PartyHeroInfo>& info) {
    if (_mes && info && info->info) {
        // The update is written into the stored entry itself, so later calls to GetHeroFeel and
        // ShowGoldItem see it. A hero that is not in the current list is ignored.
        if (const Ref<wire::PartyHeroInfo> guest = Guest(info->info->heroId)) {
            guest->feel = info->info->feel;
            guest->costTime = info->info->costTime;
        }
    }
    RefreshAll();
}

void HeroPartyWindow::RefreshAll() { ShowLeftList(); }

// Nothing is drawn before the server's first list.
void HeroPartyWindow::ShowLeftList() {
    if (!_mes) {
        return;
    }
    leftList.Clear();
    for (const Ref<wire::PartyHeroInfo>& guest : _mes->info) {
        // A guest without a table row is left out, since the cells and the middle part need its
        // data.
        if (const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine.Find(guest->heroId)) {
            leftList.Add({.HeroConfig = row, .controler = Handle<HeroPartyWindow>(this)});
        }
    }
    leftListView->UpdateList(leftList);
    // With no guest to select there is nothing for the middle part to show, so the window closes
    // after the tip.
    if (leftList.IsEmpty()) {
        ShowTip(Texts::PartyEmpty);
        FinishWindow();
        return;
    }
    // The choice survives a redraw if that guest is still seated. With 12 selected, a new list of
    // 7, 12 and 15 keeps 12, while a list of 7 and 15 moves to 7.
    const bool kept = _selectedHeroId != -1 && leftList.Exists([this](const LeftListViewData& row) {
        return row.HeroConfig->id == _selectedHeroId;
    });
    SetSelectedHeroID(kept ? _selectedHeroId : leftList.First().HeroConfig->id);
}

void HeroPartyWindow::SetSelectedHeroID(int heroId) {
    _selectedHeroId = heroId;
    // The id must be stored before this, because each cell compares its own hero with
    // SelectedHeroID to decide on its highlight.
    leftListView->UpdateList();
    RefreshMid();
}

// A linear search that returns the stored entry, not a copy, or null when the hero is not seated
// or no list has come yet.
Ref<wire::PartyHeroInfo> HeroPartyWindow::Guest(int heroId) const {
    return _mes ? _mes->info.Find([heroId](const Ref<wire::PartyHeroInfo>& guest) {
        return guest->heroId == heroId;
    })
                : nullptr;
}

Ref<HeroDefine> HeroPartyWindow::SelectedRow() const {
    return TabtoyLoaderExtension::ToHeroDefine(_selectedHeroId);
}

int HeroPartyWindow::SelectedLevel() const { return OwnedLevel(_selectedHeroId); }

// An unknown guest counts as having no favour, so callers need no null test.
int HeroPartyWindow::GetHeroFeel(int heroId) const {
    const Ref<wire::PartyHeroInfo> guest = Guest(heroId);
    return guest ? guest->feel : 0;
}

bool HeroPartyWindow::GetHeroIsInvited(int heroId) const {
    const Ref<wire::PartyHeroInfo> guest = Guest(heroId);
    return guest && guest->costTime == Invited;
}

void HeroPartyWindow::RefreshMid() {
    const Ref<HeroDefine> row = SelectedRow();
    // ShowHeroData and showItemToGive use the row without testing it, so this check guards them
    // too. ShowGoldItem must stay ahead of showItemToGive, whose cells read isHeroInvited.
    if (!row) {
        return;
    }
    LoadHeroMod();
    vHeroName->SetText(LanguageManager::ToLanguage(row->nameId));
    vHeroLv->SetText(Localized(Texts::ItemLevel, SelectedLevel()));
    ShowHeroData();
    ShowInviteItem();
    ShowGoldItem();
    showItemToGive();
    ShowRefreshTime();
}

// The figure comes in its own time; the window does not wait for it.
void HeroPartyWindow::LoadHeroMod() {
    const Ref<HeroDefine> row = SelectedRow();
    vInviting->SetActive(true);
    renderTextureTool->SetModelAsync(row ? row->model : std::string(), 1, false, false);
    currentHeroModId = _selectedHeroId;
    vInviting->SetActive(false);
    SetState(PartyState::Selected);
}

void HeroPartyWindow::ShowHeroData() {
    const Ref<HeroDefine> row = SelectedRow();
    const int feel = GetHeroFeel(_selectedHeroId);
    const int need = row->needFeel;
    // The fill is favour over need, so 600 of 800 gives 0.75; a need of zero gives an empty bar
    // instead of a division by zero.
    vFeelSlider->SetFillAmount(need != 0 ? static_cast<float>(feel) / static_cast<float>(need) : 0);
    vFeelNumText->SetText(Format("{0}/{1}", feel, need));
    leftListView->UpdateList();
    // This stays null for a hero the player does not own, and GetFight is then given the table row
    // with a null hero.
    const Ref<Hero> owned = Manager<HeroTrainManager>().GetHeroById(_selectedHeroId);
    vPower->SetText(std::to_string(HeroTrainManager::GetFight(row, owned.Get())));
    // Update changes the scale only while recruiting is certain. Without this reset, moving to a
    // guest with too little favour would leave the button frozen at some point of its pulse.
    RescuitButton->SetLocalScale(1);
    _isCanRescuit = feel >= need;
}

void HeroPartyWindow::ShowInviteItem() {
    // One token pays for one new seating, hence the fixed 1 in the label and in the tests. Exactly
    // one of the two nodes shows: the invite button with a token in the bag, the buying one
    // without.
    const int token = TabtoyLoader::GlobalConfig()->partyTokenId;
    const Ref<ItemBase> stack = Manager<ItemManager>().GetItemBaseByModelID(token);
    const int held = stack ? stack->ItemNumer() : 0;
    ViewInviteButton->SetActive(held > 0);
    ViewInviteItemBuy->SetActive(held < 1);
    vInviteCardNum->SetText(
        ColorUtils::withColor(Format("{0}/{1}", UIUtils::ResourceFormatByInt(held), 1),
                              held >= 1 ? ColorUtils::GREEN : ColorUtils::RED));
    // OnInviteClicked relies on this flag, which is renewed when the item change event brings
    // another refresh.
    isIviteItemEnougth = held >= 1;
    vInviteItemIcon->SetSprite(Manager<ItemManager>().GetSpriteByConfigID(token));
}

void HeroPartyWindow::ShowGoldItem() {
    const Ref<wire::PartyHeroInfo> guest = Guest(_selectedHeroId);
    // The number has two meanings: above zero it is what is left to spend on this guest, and -1
    // marks a guest already recruited. So 3 shows a green 3, while both 0 and -1 show a red 0 and
    // clear isGoldEnougth, but only -1 sets isHeroInvited.
    const int costTime = guest ? guest->costTime : 0;
    isGoldEnougth = costTime > 0;
    isHeroInvited = costTime == Invited;
    rescurtBtnEffect->SetStatus(isHeroInvited, isHeroInvited);
    vCostGoldNumberText->SetText(
        ColorUtils::withColor(std::to_string(std::max(0, costTime)),
                              isGoldEnougth ? ColorUtils::GREEN : ColorUtils::RED));
}

void HeroPartyWindow::showItemToGive() {
    const Ref<HeroDefine> row = SelectedRow();
    itemToGiveList.Clear();
    // The table column lists the accepted gifts as pairs: the key is the item id and the value is
    // the favour it brings. The held amount is read at this moment, so an item change needs a new
    // run of this method.
    for (const ParseExcelStringTool::Paras& gift :
         ParseExcelStringTool::ParseItemStrToListParas(row->addGoodFeelItem)) {
        itemToGiveList.Add({.showContoler = ItemShowControler::Make()->SetConfigID(
                                gift.key, UIUtils::GetItemNumByConfigId(gift.key)),
                            .ItemFeelNumber = ToInt(gift.val),
                            .Window = Handle<HeroPartyWindow>(this)});
    }
    // The cells are made afresh at each refresh, so the old ones are destroyed first; otherwise
    // the gifts would pile up under the parent. A handle may already be empty, hence the test.
    for (const Handle<PartyItemsListViewItems>& cell : ItemToGiveItems) {
        if (cell) {
            Destroy(cell->node());
        }
    }
    ItemToGiveItems.Clear();
    // PartyGiveItem is the template for the copies. It stays hidden, and each copy is switched on
    // by itself.
    PartyGiveItem->SetActive(false);
    for (const ItemToGiveListViewData& entry : itemToGiveList) {
        const Handle<PartyItemsListViewItems> cell = Instantiate(PartyGiveItem, itemToGiveParent);
        cell->node()->SetLocalScale(PartyGiveItem->node()->LocalScale());
        cell->SetActive(true);
        ItemToGiveItems.Add(cell);
        cell->SetData(entry);
    }
}

// The guests change at the first local midnight after the server's present time.
void HeroPartyWindow::ShowRefreshTime() {
    const DateTime now = UIUtils::GetServerDateTime();
    const DateTime midnight = now.Date() + TimeSpan::FromDays(1);
    // The wait is measured on the server's clock and added to the client's. At 22:30:00 server
    // time it is 5400 seconds, and Update can count them down on the client clock even if the two
    // clocks differ.
    _refreshTimeSpan =
        UIUtils::ClientTime() + static_cast<std::int64_t>((midnight - now).TotalSeconds());
}

void HeroPartyWindow::Update() {
    if (_isCanRescuit) {
        RescuitButton->SetLocalScale(1 + std::cos(_rescuitScalaAcos) / PulseDepth);
        // The phase advances by frame and not by time, so the pulse is quicker at a higher frame
        // rate; one beat takes about 63 frames.
        _rescuitScalaAcos += PulseStep;
        if (_rescuitScalaAcos >= PulseWrap) {
            _rescuitScalaAcos = 0;
        }
    }
    // The end time is -1 until ShowRefreshTime has run, and no countdown is drawn before that.
    if (_refreshTimeSpan >= 1) {
        // Past midnight and before the new guests come, the time shows as none left.
        const std::int64_t remaining =
            std::max<std::int64_t>(0, _refreshTimeSpan - UIUtils::ClientTime());
        // The text is rebuilt only when the whole second changes, not in every frame.
        if (remaining != _lastFramTime) {
            vInviteTime->SetText(
                UIUtils::ToTimespanFormatStrInShort(static_cast<int>(remaining), false));
        }
        _lastFramTime = remaining;
    }
}

void HeroPartyWindow::OnInviteClicked() {
    if (!isIviteItemEnougth) {
        ShowTip(Texts::PartyNoToken);
        return;
    }
    // Guests of at least this grade are named in a question before the list is replaced. With a
    // threshold of 4, guests of grades 3, 4 and 5 give two names; with none to name, the token is
    // used at once.
    const int important = TabtoyLoader::GlobalConfig()->partyImportantGrade;
    List<std::string> names;
    for (const Ref<wire::PartyHeroInfo>& guest :
         _mes ? _mes->info : List<Ref<wire::PartyHeroInfo>>()) {
        const Ref<HeroDefine> row = TabtoyLoaderExtension::ToHeroDefine(guest->heroId);
        if (row && row->grade >= important) {
            names.Add(TabtoyLoaderExtension::HeroNameWithColor(row));
        }
    }
    if (names.IsEmpty()) {
        RefreshPartyList();
        return;
    }
    UIUtils::MsgWindowAsk(
        Localized(Texts::PartyAskRefresh, Join(Localized(Texts::ListSeparator), names)),
        {this, &HeroPartyWindow::RefreshPartyList});
}

// Nothing is redrawn here: the guests on show change when OnPartyInfo receives a new list.
void HeroPartyWindow::RefreshPartyList() {
    BarManager::RefreshParty(TabtoyLoader::GlobalConfig()->partyTokenId);
}

Task<> HeroPartyWindow::GiveItemToHero(int itemId) {
    // The flag is also false for a guest already recruited, so this one test covers both a spent
    // allowance and a finished guest.
    if (!isGoldEnougth) {
        ShowTip(Texts::PartyNoActions);
        co_return;
    }
    const Ref<HeroDefine> row = SelectedRow();
    if (!row || GetHeroFeel(_selectedHeroId) >= row->needFeel) {
        ShowTip(Texts::FavourFull);
        co_return;
    }
    // The running animation is tested after the reply, so a gift given during it still counts and
    // only its own animation is skipped.
    if (!co_await BarManager::GiveGift(_selectedHeroId, itemId) || isAni) {
        co_return;
    }
    // The figure is fetched after the wait, because another guest's model may have been loaded
    // meanwhile.
    const Handle<Node> figure = renderTextureTool->CurrGo();
    const Handle<Animator> animator = figure ? figure->GetComponentInChildren<Animator>() : nullptr;
    if (!animator || !animator->FindClip(AttackClip)) {
        co_return;
    }
    animator->Play(AttackClip);
    ShowIdleAfterTime(animator->FindClip(AttackClip)->length, {this, [this, animator] {
                                                                   // The model can be replaced while the clip plays, so
                                                                   // the animator is tested again before use. The flag
                                                                   // is cleared either way, or no later gift would be
                                                                   // animated.
                                                                   if (animator) {
                                                                       animator->Play(IdleClip);
                                                                   }
                                                                   isAni = false;
                                                               }});
}

// The flag is raised here but lowered by the action, so an action passed in has to clear isAni
// itself. A call made while another is waiting returns without running its action.
Task<> HeroPartyWindow::ShowIdleAfterTime(float seconds, Action<> action) {
    if (isAni) {
        co_return;
    }
    isAni = true;
    co_await Wait::Seconds(seconds, this);
    if (action) {
        action();
    }
}

// The chance grows evenly from 20% at the floor to 100% at the needed favour. For a need of 1500
// and a favour of 1000, span is 1000 / 0.8 = 1250, share is 500 / 1250 * 100 = 40, and the result
// is 60. The need must be above the floor, or span would be zero or negative.
int HeroPartyWindow::RecruitChance(int feel, int needFeel) {
    const float span = static_cast<float>(needFeel - RecruitFloor) / ChanceSpan;
    const float share = static_cast<float>(feel - RecruitFloor) / span * 100;
    return std::min(100, ToInt(share) + ToInt(BaseChance));
}

Task<> HeroPartyWindow::OnRecruitClicked() {
    const Ref<HeroDefine> row = SelectedRow();
    if (!row) {
        co_return;
    }
    const int feel = GetHeroFeel(_selectedHeroId);
    const int need = row->needFeel;
    // The floor is tested before anything else. Together with the full favour test below, it
    // ensures that RecruitChance is reached only with a need above the floor.
    if (feel < RecruitFloor) {
        ShowTip(Texts::PartyFeelTooLow);
        co_return;
    }
    if (!isGoldEnougth) {
        ShowTip(Texts::PartyNoActions);
        co_return;
    }
    // Full favour needs no question, since the chance would be 100%.
    if (feel >= need) {
        GetHero();
        co_return;
    }
    // The percentage is shown to the player only; GetHero sends the hero's id without it.
    if (co_await UIUtils::MsgWindowAskAwait(
            Localized(Texts::PartyAskRecruit, RecruitChance(feel, need)))) {
        GetHero();
    }
}

Task<> HeroPartyWindow::GetHero() {
    // The selection can move while the reply is awaited, so the id is fixed here and the gain
    // window opens for the hero that was asked for.
    const int heroId = _selectedHeroId;
    if (co_await BarManager::TakeGuest(heroId)) {
        UIUtils::OpenHeroGainWindow(heroId);
    }
}

void HeroPartyWindow::OnGetHero() { GetHero(); }

void HeroPartyWindow::OnClose() { FinishWindow(); }

void HeroPartyWindow::OnHeroDetailClicked() { UIUtils::OpenHeroDetailWindow(SelectedHeroID()); }

List<Ref<HeroDefine>> HeroPartyWindow::GuestPool() {
    List<Ref<HeroDefine>> heroes;
    for (const int group : GuestGroups) {
        const Ref<PartyRewardDefine> pool = TabtoyLoaderExtension::ToPartyRewardDefine(group);
        // A missing pool is read as an empty list, so the other pools still show.
        for (const IntPair& entry :
             ParseExcelStringTool::GetIntVec2(pool ? pool->heroReward : "", ',', ':')) {
            // The first number of each pair is the hero's id and the second is not used. Ids
            // without a table row are skipped, and a hero found in two pools appears twice.
            if (const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine(entry.x)) {
                heroes.Add(hero);
            }
        }
    }
    return heroes;
}

void HeroPartyWindow::OnClick_OpenHeroList() {
    // The window may fail to open, so it is filled only when a handle comes back.
    if (const auto window = UIManager::Instance().OpenWindow<HeroSelectWindow>(PopUp)) {
        window->ShowHeros(GuestPool(), Localized(Texts::PartyHeroListTitle));
    }
}

void HeroPartyWindow::OnInviteItemNeedButtonClicked() {
    UIUtils::OpenItemDetailWindow(TabtoyLoader::GlobalConfig()->partyTokenId, true);
}

void HeroPartyWindow::OnInviteItemBuy() { ShowTip(Texts::PartyBuyToken); }

void HeroPartyWindow::OnDetailButtonClicked() {
    if (const auto tip = UIManager::Instance().OpenWindow<TipPanelWindow>(PopUp)) {
        tip->RenderXml(UIUtils::GetTipDocumentById(RulesTip), TipPanelWindow::DefaultTitle());
    }
}

std::string HeroPartyWindow::GoldItemName() const { return Localized(Texts::PartyGoldItem); }

}  // namespace r47
