// The gem page of the equipment window: the five socket rows of the piece that a hero wears at one
// body position, where sockets are opened, gems set and upgraded in place.
#pragma once

#include "config/table_lists.h"
#include "engine/scene/node.h"
#include "net/wire/equipment.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class EquipAbstractInfo;
class Hero;
class Image;
class ItemBase;
class Label;
class ParticleSystem;

// One socket row. Show sets its state, and the handlers work from the fields stored then.
class EquipGemListItem : public Component {
public:
    Handle<Label> desTxt;
    Handle<Label> pemNameTxt;
    Handle<Label> properNameTxt;
    Handle<Label> properValTxt;
    Handle<Node> notOpenObj;
    Handle<Label> notOpenTxt;
    Handle<Node> upgradeObj;
    Handle<Image> IconImg;
    Handle<Node> addImg;
    Handle<Node> lockObj;
    Handle<Node> HoleBtn;
    Handle<Image> holeOpenerIcon;
    Handle<Image> holeOpenerBg;
    Handle<Label> holeOpenerNumText;
    Handle<Node> addBtn;
    Handle<Node> replaceBtn;
    Handle<Node> upgradeBtn;
    Handle<ParticleSystem> unlockEff;
    Handle<ParticleSystem> upGradeEff;
    // Chooses the unlock price text: held and needed amounts when true, the needed amount alone
    // when false.
    bool fullUnlockConsum = true;

    Ref<ItemBase> _equip;
    // Socket position on the piece, counted from 1.
    int _pos = 0;
    // Null while the socket is not unlocked.
    Ref<wire::EquipCellBean> thisGem;
    int opernerId = 0;
    int upGradeGemId = 0;
    int upGradeResultGemId = 0;
    // Gems needed besides the one already in the socket, so one less than the recipe's number.
    int upGradeGemNeedNum = 0;

    void Show(const Ref<ItemBase>& equip, int holePos, bool isOpen);
    bool CanUpgrade(const Ref<ItemDefine>& gemDef);
    void OnOpenerClicked();
    void OnGem();
    void OnSucGem() {}
    Task<> OnUnlockHole();
    Task<> OnUpgrade();
};

// Owns the rows and redraws them for the remembered hero and body position.
class EquipGemView : public Component {
public:
    Handle<EquipAbstractInfo> info;
    Handle<EquipGemListItem> itemMod;
    Handle<Node> emptyObj;

    // Null when the hero wears nothing at the position; the rows are hidden then.
    Ref<ItemBase> _equip;
    // Body position of the piece, unlike the _pos of a row, which is a socket position.
    int _pos = 0;
    Ref<Hero> _hero;

    void Show(const Ref<Hero>& hero, int heroEquipPos);
    void Refresh();
    static int GetUnLockLevels(int holePos);
    const List<Handle<EquipGemListItem>>& Rows() const { return _list; }

protected:
    void OnEnable() override;

private:
    std::optional<GamePool<EquipGemListItem>> _pool;
    // Filled once from the pool; index i holds socket position i + 1.
    List<Handle<EquipGemListItem>> _list;
};

}  // namespace r47
