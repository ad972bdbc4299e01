/*
 * Shows the player's VIP state and lets him page through the rows of the VIP table, preview their
 * boxes, and buy or claim them. Refresh is the centre: it takes the state from PlayerManager,
 * rebuilds VipConfigDatas by level, fills the pager and ends in OnIndexChange, which sets the
 * arrows, red points and voice for the page in view. It runs on enabling, on each VIP push and
 * after a successful purchase or claim. Pages are counted by table row while boxes are looked up
 * by level, so the two numbers must not be mixed.
 */
#include "game/player/windows/player_vip_window.h"

#include "app/language_manager.h"
#include "catalog/ac_characters.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "core/audio_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/host/json_records.h"
#include "engine/scene/wait.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "game/common/faces/heroes.h"
#include "game/common/faces/items.h"
#include "game/common/faces/player.h"
#include "game/common/jumps.h"
#include "game/common/player/player_manager.h"
#include "game/common/player/ui_sprite.h"
#include "game/player/windows/vip_detail_show.h"
#include "game/player/windows/vip_get_point_window.h"
#include "texts/player.h"
#include "ui/effects/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"
#include "ui/widgets/gameplay_name_extension.h"
#include "ui/widgets/help_panels.h"

namespace r47 {
namespace {

constexpr int GoldId = 10;
constexpr int HelpTip = 20008;
// The text of this tip is JSON, which GetVipBuffsConfig parses into the privilege names.
constexpr int PrivilegeNamesTip = 20009;

// Searches by level because a row's position need not equal its level. The pointer refers to the
// table's own entry; a level without a row gives nullptr.
const Ref<VipDefine>* RowOfLevel(int level) {
    for (const Ref<VipDefine>& row : TabtoyLoader::Config().Vip) {
        if (row->level == level) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

R47_RECORD(VipBuffsConfig::Config, Fields(Id, BuffName, IsNew));
R47_RECORD(VipBuffsConfig, Fields(Configs));

R47_COMPONENT(PlayerVipWindow, WindowBase,
              Fields(_vipSlider, _vipPointText, _nextDayLoginPoint, _loginDays, _vipLevelTextTop,
                     _morePointButton, _helpButton, _prevVipShowButtn, _nextVipShowButtn, _vipIcon,
                     pager, LeftRedPoint, RightRedPoint),
              Methods(OnClose, OnPrev, OnNext));

void UIUtils::OpenPlayerVipWindow(OpenFlags flags) {
    UIManager::Instance().OpenWindow<PlayerVipWindow>(flags);
}

R47_JUMP("OpenPlayerVipWindow", [](const JumpArgs&) { UIUtils::OpenPlayerVipWindow(); });

Ref<wire::SC_VipInfo> PlayerVipWindow::VipInfo() const { return Manager<PlayerManager>().VipInfo; }

// Parsed on the first call and kept for the window's life. A text that cannot be parsed yields an
// empty config, which is kept as well, so callers get a usable reference either way.
const VipBuffsConfig& PlayerVipWindow::GetVipBuffsConfig() {
    if (!vipBuffsConfig_) {
        // The names are data, which the texts' ids shown in front of them would spoil.
        const Ref<TipMsgDefine> tip = UIUtils::GetTipMsgById(PrivilegeNamesTip);
        vipBuffsConfig_ =
            TryFromJson<VipBuffsConfig>(tip ? LanguageManager::ToLanguageData(tip->contentId) : "")
                .value_or(VipBuffsConfig{});
    }
    return *vipBuffsConfig_;
}

void PlayerVipWindow::DoEnable() {
    Listen(Manager<PlayerManager>().OnVipInfoRefresh, &PlayerVipWindow::OnVipDataRefresh);
    Listen(_morePointButton->onClick, &PlayerVipWindow::OpenMorePoints);
    Listen(_helpButton->onClick, &PlayerVipWindow::OpenHelp);
    // The listener and the paused item tips are both undone in DoDisable; keep each pair together.
    pager->ListenersFacecade.AddListener(this);
    if (const auto page = pager->ListViewItem.As<VipDetailShow>()) {
        page->_playerVipWindow = this;
    }
    // -1 means that no page has been chosen yet, so the Refresh below opens the pager at the
    // player's own level. Later refreshes find an index here and stay on the page he is viewing.
    ThisViewVipLevel = -1;
    Refresh();
    UIUtils::PauseItemTips(false);
}

void PlayerVipWindow::DoDisable() {
    pager->ListenersFacecade.RomoveListener(this);
    // The voice is the window's own: it does not speak on, nor stay cached, once the window has
    // gone.
    if (audio_) {
        audio_->Stop();
    }
    audio_ = nullptr;
    for (const std::string& voice : voices_) {
        AC_Characters::Container()->ForgetAsset(voice);
    }
    voices_.Clear();
    UIUtils::ResumeItemTips();
}

int PlayerVipWindow::PageCount() const { return pager->GetItemCount(); }

void PlayerVipWindow::OpenMorePoints() {
    if (const auto window = UIManager::Instance().OpenWindow<VipGetPointWindow>(PopUp)) {
        window->Refresh();
    }
}

void PlayerVipWindow::OpenHelp() {
    if (const auto window = UIManager::Instance().OpenWindow<TipPanelWindow>(PopUp)) {
        window->RenderXml(UIUtils::GetTipDocumentById(HelpTip), Localized(Texts::VipHelpTitle));
    }
}

void PlayerVipWindow::OnVipDataRefresh(const Ref<wire::SC_VipInfo>&) { Refresh(); }

// Without VIP info it logs an error and leaves the window as it was.
Task<> PlayerVipWindow::Refresh() {
    const Ref<wire::SC_VipInfo> vip = VipInfo();
    if (!vip || !vip->vipInfo) {
        Log::Error("vip 数据无法获得");
        co_return;
    }
    // The coroutine is suspended until the end of the frame, so the state is read from the manager
    // again afterwards instead of being taken from vip.
    co_await Wait::EndOfFrame(node());
    const wire::VipInfo& state = *VipInfo()->vipInfo;
    // Pointers obtained from VipConfigDatas.Find do not outlive this, so code that waits must copy
    // what it needs first.
    VipConfigDatas.Clear();
    const auto& rows = TabtoyLoader::Config().Vip;
    for (int i = 0; i < rows.Count(); ++i) {
        const Ref<VipDefine>& row = rows[i];
        VipConfigDatas.Set(row->level,
                           {.Index = i,
                            .VipDefine = row,
                            .Privs = ParseExcelStringTool::GetIntVec2(row->privilege),
                            .FreeBoxItems = ParseExcelStringTool::GetIntVec2(row->freeBoxItems),
                            .NotFreeBoxItems = ParseExcelStringTool::GetIntVec2(row->vBoxItems)});
        if (row->level == state.level) {
            // A row index, not a level. If no row has the player's level, the earlier index stays.
            thisLevelIndex_ = i;
        }
    }
    // A total of 0 marks the top level: the bar is full, a text replaces the numbers, and there
    // are no more points to get. Below it, 50 of 200 points give 50 / 200.01, about 0.25; the
    // division is done in double, since whole numbers would give 0.
    const bool top = state.totalPoint == 0;
    _vipSlider->SetValue(
        top ? 1.0F
            : static_cast<float>(state.point / (static_cast<double>(state.totalPoint) + 0.01)));
    _vipPointText->SetText(top ? Localized(Texts::VipTopLevel)
                               : Format("{0}/{1}", state.point, state.totalPoint));
    if (const Handle<ButtonEffect> effect =
            _morePointButton->node()->GetComponent<ButtonEffect>()) {
        effect->SetStatus(top, top);
    } else {
        _morePointButton->SetInteractable(!top);
    }
    _vipLevelTextTop->SetText(ToString(state.level));
    _loginDays->SetText(ToString(state.loginDays));
    _nextDayLoginPoint->SetText(ToString(state.nextDayPoint));
    if (const Ref<VipDefine>* row = RowOfLevel(state.level)) {
        PlayerUi::ShowSprite(_vipIcon, (*row)->vipIcon, false);
    }

    // Every view of the pager belongs to this window; the pager shows one page a level.
    for (const Handle<VipDetailShow>& page :
         pager->node()->Parent()->GetComponentsInChildren<VipDetailShow>(Search::All)) {
        page->_playerVipWindow = this;
    }
    // Each page's data is just its row index: three rows give 0, 1 and 2. That is why
    // OnIndexChange can use the page index directly on the table.
    List<int> pages;
    for (int i = 0; i < rows.Count(); ++i) {
        pages.Add(i);
    }
    pager->UpdateList(pages);
    if (ThisViewVipLevel < 0) {
        ThisViewVipLevel = thisLevelIndex_;
    }
    pager->ToggleToIndexQuik(ThisViewVipLevel);
    // Called directly so that the arrows and red points are set even if the page stays the same.
    // The old index is not used, so -1 serves.
    OnIndexChange(-1, ThisViewVipLevel);
}

void PlayerVipWindow::OnPrev() { pager->PagePrev(); }

void PlayerVipWindow::OnNext() { pager->PageNext(); }

void PlayerVipWindow::OnIndexChange(int, int newIndex) {
    // With five pages, index 0 shows only the next arrow, index 4 only the previous one, and those
    // between show both.
    _nextVipShowButtn->SetActive(newIndex < PageCount() - 1);
    _prevVipShowButtn->SetActive(newIndex > 0);
    // Holds the page index in spite of its name; the level itself comes from the row below.
    ThisViewVipLevel = newIndex;
    const auto& rows = TabtoyLoader::Config().Vip;
    if (!rows.HasIndex(newIndex)) {
        return;
    }
    const int viewed = rows[newIndex]->level;
    bool left = false;
    bool right = false;
    // The red points tell on which side new levels lie. With level 3 in view, new levels 2 and 5
    // light both sides, while a new level 3 lights neither.
    for (const int level : Manager<PlayerManager>().GetNewVipList()) {
        left = left || level < viewed;
        right = right || level > viewed;
    }
    LeftRedPoint->SetActive(left);
    RightRedPoint->SetActive(right);
    // For this show type leftShowAsset is read as a hero id in text form.
    if (rows[newIndex]->leftShowType == 1) {
        PlayShowVoice(rows[newIndex]->leftShowAsset);
    }
}

// Text that is no number, or an id without a hero, returns before the running voice is touched.
// Otherwise that voice stops, even if the new hero's model yields no sound. Each loaded voice is
// noted once for DoDisable to drop.
void PlayerVipWindow::PlayShowVoice(const std::string& heroId) {
    const std::optional<int> id = TryParseInt(heroId);
    const Ref<HeroDefine> hero = id ? TabtoyLoaderExtension::ToHeroDefine.Find(*id) : nullptr;
    if (!hero) {
        return;
    }
    if (audio_) {
        audio_->Stop();
    }
    const std::string voice = GameplayNameExtension::GetRandomSoundFromModeName(hero->model);
    audio_ = voice.empty() ? nullptr : AudioManager::PlaySound(voice, false);
    if (audio_ && !voices_.Contains(voice)) {
        voices_.Add(voice);
    }
}

// Box 1 is the one for sale and box 2 the free one. Both clicks only preview the contents.
void PlayerVipWindow::OnBox1Clicked(int level) {
    if (const VipConfigData* data = VipConfigDatas.Find(level)) {
        UIUtils::OpenRewardView(data->NotFreeBoxItems, nullptr, false, true);
    }
}

void PlayerVipWindow::OnBox2Clicked(int level) {
    if (const VipConfigData* data = VipConfigDatas.Find(level)) {
        UIUtils::OpenRewardView(data->FreeBoxItems, nullptr, false, true);
    }
}

Task<> PlayerVipWindow::OnBox1ItemGetClicked(int level) {
    const VipConfigData* data = VipConfigDatas.Find(level);
    if (!data) {
        co_return;
    }
    // A VIP push while the question is open renders the window again, which rebuilds the levels'
    // data: what the purchase shows is taken before it asks.
    const int price = data->VipDefine->vBoxItemsValue2;
    const List<IntPair> items = data->NotFreeBoxItems;
    const int hero = data->VipDefine->freeHero;
    // Gold is compared before the question is asked: with 300 gold and a price of 500 the player
    // gets a tip and no purchase is attempted.
    if (UIUtils::GetItemNumByConfigId(GoldId) < price) {
        UIUtils::SimpleTips(Localized(Texts::VipNotEnoughGold));
        co_return;
    }
    if (!co_await UIUtils::MsgWindowAskAwait(Localized(Texts::VipBuyAsk, price))) {
        co_return;
    }
    if (co_await PlayerManager::BuyVipBox(level)) {
        ShowGain(items, hero);
        Refresh();
    } else {
        UIUtils::SimpleTips(Localized(Texts::VipBuyFailed));
    }
}

// Items and hero are copied before the wait, since a refresh meanwhile rebuilds the level data. A
// level without data is still claimed, with no items or hero to show.
Task<> PlayerVipWindow::OnBox2ItemGetClicked(int level) {
    const VipConfigData* data = VipConfigDatas.Find(level);
    const List<IntPair> items = data ? data->FreeBoxItems : List<IntPair>();
    const int hero = data ? data->VipDefine->freeHero : 0;
    if (co_await PlayerManager::ClaimVipBox(level)) {
        ShowGain(items, hero);
        Refresh();
    } else {
        UIUtils::SimpleTips(Localized(Texts::VipClaimFailed));
    }
}

// A hero id of 0 means that the box brings no hero, and the items show at once. The callback
// captures the items by value because the caller's list is gone by the time the reveal closes.
void PlayerVipWindow::ShowGain(const List<IntPair>& items, int heroId) {
    if (heroId > 0) {
        // The items follow once the hero's reveal closes.
        UIUtils::OpenHeroGainWindow(heroId, {this, [items] { UIUtils::ShowItemGotWindow(items); }});
        return;
    }
    UIUtils::ShowItemGotWindow(items);
}

}  // namespace r47
