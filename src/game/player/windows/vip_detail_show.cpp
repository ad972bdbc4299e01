/*
 * Fills the page of one VIP level from two sources: the level's configuration and the claim state,
 * both read through the owning window. SetData turns a row index into a level, rebuilds the reward
 * cells, sets prices and buttons, then hands over to ShowPrivileges for the list and, for a
 * showcase that is no picture, to ShowHero. OnEnable runs the same path again for the remembered
 * index. The click handlers only pass the level on to the window, so _playerVipWindow has to be
 * set before SetData or a click.
 */
#include "game/player/windows/vip_detail_show.h"

#include "app/language_manager.h"
#include "config/tables/heroes.h"
#include "config/tabtoy_loader.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/items/item_show_controler.h"
#include "game/common/items/item_show_view.h"
#include "game/common/items/reward_row.h"
#include "game/common/player/ui_sprite.h"
#include "game/player/windows/player_vip_window.h"
#include "net/wire/player.h"
#include "texts/player.h"
#include "ui/effects/ui_effects.h"
#include "ui/utils/icons.h"
#include "ui/widgets/render_texture_tool.h"

namespace r47 {
namespace {

// Level 0 leaves the number out: "VIP _" becomes "VIP 3" for level 3 but "VIP " for level 0.
std::string BoxName(const std::string& pattern, int level) {
    return Replace(pattern, "_", level == 0 ? "" : ToString(level));
}

}  // namespace

R47_COMPONENT(VipDetailLeftItem, Component, Fields(Des, Num, NewObj));
R47_COMPONENT(VipDetailShow, PagedListItem,
              Fields(_vipLevelTextLeft, _vipLevelTextRight, _box1Img, _box2Img, _box1PriceOld,
                     _box1PriceNew, _box2Price, _box1Button, _box2Button, _box1NameText,
                     _box2NameText, ButtonRedPoint, leftImg, GemBg, leftTittle, leftDes, leftDesImg,
                     GetRewardButton, HaveGetReward, ItemBg, rewardMod, rawImg, ItemMod),
              Optional(_playerVipWindow, Box1Text, Box2Text, RenderTextureTool),
              Methods(OnBox1Click, Onbox2Click, OnBox1ItemGetClick, OnBox2ItemGetClick));

// A set bit means the item can still be had. With mask 5 (binary 101), indexes 0 and 2 give true
// and index 1 false. The cast to unsigned makes the shift bring in zeros even for a negative mask.
// The index must not be negative, and from 32 on it wraps, so 33 reads the same bit as 1.
bool VipDetailShow::IsLevelCanGetItem(int index, int mask) {
    return ((static_cast<std::uint32_t>(mask) >> (index % 32)) & 1U) != 0;
}

std::string VipDetailShow::PrivilegeText(std::string_view buffName, int value) {
    float shown = static_cast<float>(value);
    // Words sought in the name, never shown: as the file has them, without their ids.
    const std::string minutes = LanguageManager::ToLanguageData(Texts::VipFreeWord);
    const std::string unit = LanguageManager::ToLanguageData(Texts::VipMinutesWord);
    // Both words must be in the name before the value is divided by 60: 90 then reads "1.5". This
    // test comes first, so a name that also holds "%" is not divided by 100 as well.
    if (Contains(buffName, minutes) && Contains(buffName, unit)) {
        // Seconds, shown as minutes.
        shown /= 60;
    } else if (Contains(buffName, "%")) {
        // Percentages are stored a hundredfold: 1250 is shown as 12.5 in front of the name's own
        // "%".
        shown /= 100;
    }
    return Replace(buffName, "_", Format("{0:G7}", shown));
}

void VipDetailShow::OnEnable() {
    // A page that comes back shows its level again, as the state may have changed meanwhile.
    lastHeroName_.clear();
    // index_ is -1 until the first SetData, so a page not yet filled has nothing to redraw.
    // Clearing lastHeroName_ just before lets ShowHero load the model again even when the hero is
    // the same.
    if (index_ > 0 && _playerVipWindow) {
        SetData(index_);
    }
}

void VipDetailShow::SetData(int index) {
    // Stored ahead of the checks below, so that OnEnable tries this index again even if its row or
    // configuration was not there the first time. Either early return leaves the page's earlier
    // contents standing.
    index_ = index;
    const Handle<PlayerVipWindow>& window = _playerVipWindow;
    const auto& rows = TabtoyLoader::Config().Vip;
    if (!rows.HasIndex(index)) {
        return;
    }
    thisLevel_ = rows[index]->level;
    const VipConfigData* data = window->VipConfigDatas.Find(thisLevel_);
    if (!data) {
        return;
    }
    const Ref<VipDefine>& row = data->VipDefine;

    // rewards_ holds only the clones made below. The template rewardMod is hidden but never
    // destroyed, since every refill clones it again.
    for (const Handle<Node>& cell : rewards_) {
        Destroy(cell);
    }
    rewards_.Clear();
    rewardMod->node()->SetActive(false);
    List<IntPair> rewards;
    if (row->freeHero != 0) {
        // The free hero joins the list as a pair of id and count 1, ahead of the box items, so
        // that one loop draws them all.
        rewards.Add({row->freeHero, 1});
    }
    rewards.AddRange(data->FreeBoxItems);
    for (const IntPair& reward : rewards) {
        const Handle<ItemShowView> cell = Instantiate(rewardMod, rewardMod->node()->Parent());
        cell->node()->SetActive(true);
        rewards_.Add(cell->node());
        // Only the id tells a hero from an item: whatever is found in the hero table is drawn as a
        // hero, all else as a reward row.
        if (const Ref<HeroDefine> hero = TabtoyLoaderExtension::ToHeroDefine.Find(reward.x)) {
            UIUtils::ShowHeroToItemShow(hero, *cell, -1);
        } else {
            RewardRow::Show(*cell, reward);
        }
    }

    PlayerUi::ShowSprite(_box1Img, row->vBoxIcon, true);
    PlayerUi::ShowSprite(_box2Img, row->freeBoxIcon, true);
    _box1PriceOld->SetText(ToString(row->vBoxItemsValue1));
    _box1PriceNew->SetText(ToString(row->vBoxItemsValue2));
    _box2Price->SetText(ToString(row->freeBoxItemsValue));
    _vipLevelTextLeft->SetText(Localized(Texts::VipLevelPrivileges, thisLevel_));
    _vipLevelTextRight->SetText(Localized(Texts::VipLevelBoxes, thisLevel_));

    const Ref<wire::SC_VipInfo> vip = window->VipInfo();
    // While no VIP info has come, a default one stands in, so the lines below need no null checks.
    const wire::VipInfo state = vip && vip->vipInfo ? *vip->vipInfo : wire::VipInfo{};
    // The masks are read by row index, not by thisLevel_, although the texts and the comparison
    // with state.level use the level.
    const bool canBuy = IsLevelCanGetItem(index, state.buyTime);
    const bool canClaim = IsLevelCanGetItem(index, state.dailyTime);
    _box1Button->SetStatus(!canBuy, !canBuy);
    _box2Button->SetStatus(!canClaim, !canClaim);
    _box1NameText->SetText(BoxName(Box1Text, thisLevel_));
    _box2NameText->SetText(BoxName(Box2Text, thisLevel_));
    ShowPrivileges(thisLevel_);
    ButtonRedPoint->SetActive(canClaim);
    GetRewardButton->SetStatus(!canClaim, !canClaim);
    // A level not yet reached shows neither the claim button nor the claimed mark. Once it is
    // reached, the bit picks one of them: set for the button, clear for the mark. At state level
    // 4, the page of level 5 shows neither.
    const bool reached = state.level >= thisLevel_;
    GetRewardButton->node()->SetActive(canClaim && reached);
    HaveGetReward->SetActive(!canClaim && reached);
    leftTittle->SetText(ToString(thisLevel_));
    const std::string description = Localized(row->leftShowDesId);
    leftDesImg->node()->SetActive(!description.empty());
    leftDes->SetText(description);
    // leftShowType also decides how leftShowAsset is read: a sprite name for type 0, a hero id in
    // digits for the others.
    const bool picture = row->leftShowType == 0;
    ItemBg->SetActive(picture);
    GemBg->SetActive(picture);
    rawImg->SetActive(!picture);
    if (picture) {
        PlayerUi::ShowSprite(leftImg, row->leftShowAsset, false);
    } else {
        ShowHero(row->leftShowAsset);
    }
}

// Text that is no number, an unknown hero or an unset RenderTextureTool ends the call with nothing
// changed. So does the model already shown, which spares a reload each time the page is refilled.
void VipDetailShow::ShowHero(std::string_view heroId) {
    const std::optional<int> id = TryParseInt(heroId);
    const Ref<HeroDefine> hero = id ? TabtoyLoaderExtension::ToHeroDefine.Find(*id) : nullptr;
    if (!hero || !RenderTextureTool || hero->model == lastHeroName_) {
        return;
    }
    lastHeroName_ = hero->model;
    RenderTextureTool->node()->SetActive(true);
    RenderTextureTool->SetModelAsync(hero->model, 1, false, false);
}

void VipDetailShow::ShowPrivileges(int level) {
    for (const Handle<VipDetailLeftItem>& item : privileges_) {
        Destroy(item->node());
    }
    // The old rows go before the level is looked up, so a level without configuration ends with an
    // empty list, not with another level's privileges.
    privileges_.Clear();
    ItemMod->node()->SetActive(false);
    const Handle<PlayerVipWindow>& window = _playerVipWindow;
    const VipConfigData* data = window->VipConfigDatas.Find(level);
    if (!data) {
        return;
    }
    List<IntPair> privileges = data->Privs;
    privileges.Reverse();
    // Levels below 2 are compared with an empty list, which marks all their privileges as new.
    const VipConfigData* below = level >= 2 ? window->VipConfigDatas.Find(level - 1) : nullptr;
    const List<IntPair> reference = below ? below->Privs : List<IntPair>();
    const VipBuffsConfig& names = window->GetVipBuffsConfig();
    for (const IntPair& privilege : privileges) {
        const VipBuffsConfig::Config* name = nullptr;
        for (const VipBuffsConfig::Config& config : names.Configs) {
            if (config.Id == privilege.x) {
                name = &config;
                break;
            }
        }
        // A privilege without a name entry costs only its own row; the rest of the list is still
        // built.
        if (!name) {
            Log::Error("id为{0}的数据不存在,配置表:TipMsg,msgId:20009", privilege.x);
            continue;
        }
        const Handle<VipDetailLeftItem> item = Instantiate(ItemMod, ItemMod->node()->Parent());
        item->node()->SetLocalScale(ItemMod->node()->LocalScale());
        item->node()->SetActive(true);
        item->Des->SetText(PrivilegeText(name->BuffName, privilege.y));
        item->Num->SetText("");
        // New goes by id alone. If level 2 has id 7 with value 5 and level 3 has id 7 with value
        // 10 and id 9, only id 9 is marked on level 3; a raised value is not.
        item->NewObj->SetActive(
            !reference.Exists([&](const IntPair& old) { return old.x == privilege.x; }));
        privileges_.Add(item);
    }
}

void VipDetailShow::OnBox1Click() { _playerVipWindow->OnBox1Clicked(thisLevel_); }

void VipDetailShow::Onbox2Click() { _playerVipWindow->OnBox2Clicked(thisLevel_); }

void VipDetailShow::OnBox1ItemGetClick() { _playerVipWindow->OnBox1ItemGetClicked(thisLevel_); }

void VipDetailShow::OnBox2ItemGetClick() { _playerVipWindow->OnBox2ItemGetClicked(thisLevel_); }

}  // namespace r47
