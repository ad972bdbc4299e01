/*
 * Fills the socket rows for the piece that a hero wears at one body position and runs the actions
 * on each socket. EquipGemView::Show finds the worn piece, builds the rows once and gives each one
 * the piece, a socket position counted from 1 and whether the piece's grade opens it. The row then
 * draws itself as closed, waiting to be unlocked, filled or empty, and keeps the ids that its
 * click handlers read later, so Show has to run before them. Item changes come back through
 * Refresh, which repeats Show with the remembered hero and position.
 */
#include "game/forge/windows/equip_gem_view.h"

#include "app/language_manager.h"
#include "config/parse_excel_string_tool.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/particles/particle_system.h"
#include "game/common/faces/items.h"
#include "game/common/heroes/hero.h"
#include "game/common/items/item_manager.h"
#include "game/forge/blacksmith_manager.h"
#include "game/forge/windows/blacksmith_gem_window.h"
#include "game/forge/windows/equip_window.h"
#include "texts/forge.h"
#include "texts/heroes.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/utils/items.h"
#include "ui/utils/messages.h"
#include "ui/utils/number_texts.h"

namespace r47 {

R47_COMPONENT(EquipGemListItem, Component,
              Fields(desTxt, pemNameTxt, properNameTxt, properValTxt, notOpenObj, notOpenTxt,
                     upgradeObj, IconImg, addImg, lockObj, HoleBtn, holeOpenerIcon, holeOpenerBg,
                     holeOpenerNumText, addBtn, replaceBtn, upgradeBtn, fullUnlockConsum),
              Optional(unlockEff, upGradeEff),
              Methods(OnOpenerClicked, OnGem, OnSucGem, OnUnlockHole, OnUpgrade));
R47_COMPONENT(EquipGemView, Component, Fields(itemMod), Optional(info, emptyObj));

namespace {

using namespace TabtoyLoaderExtension;

// The page has this many rows whatever the grade; a piece with fewer sockets shows the rest as
// closed.
constexpr int RowsShown = 5;
// Indexed by socket position. Positions start at 1, so entry 0 only fills the gap: position 1
// gives 0, position 2 gives 21 and position 5 gives 81.
constexpr int UnlockLevels[] = {0, 0, 21, 41, 61, 81, 101, 111, 121};

}  // namespace

// --- the page ---------------------------------------------------------------------------------

void EquipGemView::OnEnable() {
    // Without an item manager the page simply does not subscribe, and then changes only when Show
    // is called.
    if (const Handle<ItemManager> items = FindManager<ItemManager>()) {
        Listen(items->OnItemChangeAction, &EquipGemView::Refresh);
    }
}

// A position outside the table yields 0 instead of reading past its end, so 9 or -1 both give 0.
int EquipGemView::GetUnLockLevels(int holePos) {
    return holePos >= 0 && holePos < static_cast<int>(std::size(UnlockLevels))
               ? UnlockLevels[holePos]
               : 0;
}

void EquipGemView::Refresh() {
    // An item change can arrive before the first Show, when there is no hero to draw yet.
    if (_hero) {
        Show(_hero, _pos);
    }
}

void EquipGemView::Show(const Ref<Hero>& hero, int heroEquipPos) {
    _hero = hero;
    _pos = heroEquipPos;
    // Looked up afresh on each call, because the piece at this position may have been swapped or
    // removed since. The result is null when nothing is worn there.
    _equip = Manager<ItemManager>().GetItemOnHero(hero->Id()).Find([&](const Ref<ItemBase>& item) {
        return item->ItemDefine()->position == heroEquipPos;
    });
    // The rows are created on the first call and kept in _list; later calls refill the same ones,
    // which is why each row has to reset itself.
    if (!_pool) {
        _pool.emplace(itemMod->node(), itemMod->node()->Parent(), 0);
        for (int i = 0; i < RowsShown; ++i) {
            _list.Add(_pool->GetItem());
        }
    }
    // The piece may have been taken off while the page was open: it then shows no sockets.
    if (emptyObj) {
        emptyObj->SetActive(!_equip);
    }
    // This also brings the rows back when a piece is worn again after a spell with none.
    for (const Handle<EquipGemListItem>& row : _list) {
        row->SetActive(static_cast<bool>(_equip));
    }
    if (!_equip) {
        return;
    }
    if (info) {
        info->ShowData(_equip);
    }
    const int holes = EquipTables::GemHoles(_equip->ItemDefine()->grade);
    for (int i = 0; i < RowsShown; ++i) {
        // With three holes, indexes 0 to 2 become open positions 1 to 3, and positions 4 and 5 are
        // drawn as closed.
        _list[i]->Show(_equip, i + 1, i < holes);
    }
}

// --- a socket ---------------------------------------------------------------------------------

void EquipGemListItem::Show(const Ref<ItemBase>& equip, int holePos, bool isOpen) {
    _equip = equip;
    _pos = holePos;
    // The bean decides the state of an open socket: null means it is still to be unlocked, a valId
    // above 0 names the gem in it, and any other value means unlocked but empty.
    thisGem = BlackSmithManager::GetGemBean(equip, holePos);
    // Rows are reused, so the parts of the previous state go off first and each branch below
    // switches on only what it needs. A new state-dependent part has to join this list or it will
    // linger.
    for (const Handle<Node>& part : {desTxt->node(), pemNameTxt->node(), properNameTxt->node(),
                                     properValTxt->node(), notOpenObj, upgradeObj, IconImg->node(),
                                     lockObj, addBtn, replaceBtn, upgradeBtn, HoleBtn, addImg}) {
        part->SetActive(false);
    }
    if (!isOpen) {
        notOpenObj->SetActive(true);
        notOpenTxt->SetText(
            Localized(Texts::GemHoleUnlockLevel, EquipGemView::GetUnLockLevels(holePos)));
        lockObj->SetActive(true);
        return;
    }
    if (!thisGem) {
        lockObj->SetActive(true);
        desTxt->SetActive(true);
        // The table holds the rate in hundredths of the displayed number: 2500 is shown as 25.
        desTxt->SetText(
            Localized(Texts::GemHoleRate, EquipTables::GetHoleRateByHoleIndex(holePos) / 100));
        const List<IntPair> costs =
            ParseExcelStringTool::GetIntVec2(EquipTables::GetHoleCosumByHoleIndex(holePos));
        // With no cost configured, the unlock button stays hidden and only the rate is shown.
        if (costs.IsEmpty()) {
            return;
        }
        // Only the first cost pair is displayed: x is the item id and y the amount. The id is kept
        // for OnOpenerClicked.
        const IntPair first = costs.First();
        opernerId = first.x;
        holeOpenerNumText->SetText(fullUnlockConsum
                                       ? UIUtils::GetItemNumHaveAndNeedString(first.y, first.x)
                                       : UIUtils::GetItemNumStringByConfigId(first.x, first.y));
        holeOpenerIcon->SetSprite(UIUtils::GetItemIconByConfigID(first.x));
        if (const Ref<ItemDefine> row = ToItemDefine.Find(first.x)) {
            holeOpenerBg->SetSprite(
                UIUtils::GetItemIconBgByQuatity(row->grade, ItemIconType::Item));
        }
        HoleBtn->SetActive(true);
        return;
    }
    if (thisGem->valId > 0) {
        const Ref<ItemDefine> gem = ToItemDefine.Find(thisGem->valId);
        // A gem id without a table row leaves the socket blank, since all its parts were switched
        // off above.
        if (!gem) {
            return;
        }
        IconImg->SetActive(true);
        IconImg->SetSprite(UIUtils::GetItemIconByConfigID(gem->id));
        replaceBtn->SetActive(true);
        const Ref<ItemQuatityDefine> quality = ToItemQuatityDefine(gem->grade);
        pemNameTxt->SetActive(true);
        // A grade without a quality row falls back to white text.
        pemNameTxt->SetText(Format("<color=#{0}>{1}</color>", quality ? quality->code : "ffffff",
                                   LanguageManager::ToLanguage(gem->nameId)));
        if (const auto attr = BlackSmithManager::GetAttrNameAndNumberOfGem(
                BlackSmithManager::GetGemEntity(gem))) {
            properNameTxt->SetActive(true);
            properValTxt->SetActive(true);
            properNameTxt->SetText(attr->first);
            properValTxt->SetText(Format("+{0}", attr->second));
        }
        // The call does more than test: it also stores the ids and the amount that OnUpgrade uses,
        // so it has to run whenever a gem is drawn.
        if (CanUpgrade(gem)) {
            upgradeBtn->SetActive(true);
            upgradeObj->SetActive(true);
        }
        return;
    }
    addBtn->SetActive(true);
    addImg->SetActive(true);
    desTxt->SetActive(true);
    desTxt->SetText(Localized(Texts::SkillSlotEmpty));
}

// Counts the gem in the socket as one of those consumed. If the recipe takes 3, holding 2 is
// enough because 2 + 1 reaches 3, and the amount stored for the question is 2. The gem id is
// stored even when the answer is false; the result id and amount only when it is true.
bool EquipGemListItem::CanUpgrade(const Ref<ItemDefine>& gemDef) {
    upGradeGemId = gemDef->id;
    const int held = UIUtils::GetItemNumByConfigId(upGradeGemId);
    const Ref<GemMakeDefine> make = Manager<ItemManager>().HighGemIdByLowGemId(upGradeGemId);
    if (!make || held + 1 < make->num) {
        return false;
    }
    upGradeGemNeedNum = make->num - 1;
    upGradeResultGemId = make->highId;
    return true;
}

void EquipGemListItem::OnOpenerClicked() { UIUtils::OpenItemDetailWindow(opernerId, false); }

void EquipGemListItem::OnGem() {
    if (!_equip) {
        return;
    }
    if (const Handle<BlackSmithGemWindow> window =
            UIManager::Instance().OpenWindow<BlackSmithGemWindow>(PopUp)) {
        // The callback holds its own copy of the handle and tests it when it runs, because the
        // effect is an optional field.
        const Handle<ParticleSystem> effect = upGradeEff;
        window->Show(_equip->id, _pos, {this, [effect] {
                                            if (effect) {
                                                effect->Play();
                                            }
                                        }});
    }
}

Task<> EquipGemListItem::OnUnlockHole() {
    if (!_equip) {
        co_return;
    }
    // The effect plays only after the unlock succeeds. The row is not redrawn here; that comes
    // through EquipGemView::Refresh when the item manager reports a change.
    if (co_await Manager<ItemManager>().EquipGemHole(_equip, _pos) && unlockEff) {
        unlockEff->Play();
    }
}

Task<> EquipGemListItem::OnUpgrade() {
    if (!_equip) {
        co_return;
    }
    const Ref<ItemDefine> gem = ToItemDefine.Find(upGradeGemId);
    const Ref<ItemQuatityDefine> quality = gem ? ToItemQuatityDefine(gem->grade) : nullptr;
    const std::string question =
        Localized(Texts::GemUpgradeAsk, upGradeGemNeedNum, quality ? quality->code : "ffffff",
                  gem ? LanguageManager::ToLanguage(gem->nameId) : "");
    // Copied before the question opens, because an item change can refill this row while the
    // player decides. The upgrade then still goes to the piece and socket that the question was
    // about.
    const std::int64_t uuid = _equip->id;
    const int pos = _pos;
    if (!co_await UIUtils::MsgWindowAskAwait(question)) {
        co_return;
    }
    if (co_await Manager<ItemManager>().UpgradeGemInEquip(uuid, pos) && upGradeEff) {
        upGradeEff->Play();
    }
}

}  // namespace r47
