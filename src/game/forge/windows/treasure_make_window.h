// Makes the heroes' exclusive treasures at the blacksmith from materials of the bag: the instant
// recipes, the hero's own first; the chosen one's treasure, materials and where they are found;
// and a forging presentation on a success.
#pragma once

#include "bundles/material_pool.h"
#include "game/common/player/player_manager.h"
#include "game/forge/equip_only.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Animator;
class Image;
class ItemGotoView;
class ItemShowView;
class Label;
class ParticleSystem;
class TreasureMakeWindow;

// One recipe of the list.
class TreasureListViewData : public Object {
public:
    Ref<ItemMakeDefine> def;
    // The heroes whose treasure the product is; none before the product is set.
    std::optional<List<int>> heros;

    const Ref<ItemDefine>& item() const { return _item; }
    void SetItem(Ref<ItemDefine> product);
    const List<ParseExcelStringTool::Paras>& GetCost();
    bool CanMake();
    Ref<EquipOnlyCatchData> GetTresureData();
    bool HasHero() const;
    bool IsHero(int hero) const { return heros && heros->Contains(hero); }

private:
    Ref<ItemDefine> _item;
    std::optional<List<ParseExcelStringTool::Paras>> _cost;
    Ref<EquipOnlyCatchData> _data;
};

class TreasureMakeListItem : public BaseListViewItem {
public:
    Handle<Node> selectObj;
    Handle<Node> normalObj;
    Handle<Image> icon;
    Handle<Label> name;
    Handle<TreasureMakeWindow> win;
    Handle<Node> OkEffect;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnClick();
    const Ref<TreasureListViewData>& data() const { return _data; }

private:
    Ref<TreasureListViewData> _data;
};

// Sits on the forging animation's object; the animation's events call it.
class TreasureMakeAnimation : public Component {
public:
    Handle<ParticleSystem> particular;
    Handle<Animator> animator;
    // Seconds between two sparks while the animation plays.
    float sparkEvery = 0.75F;

    void OnSpark();
    void OnFinish() {}

protected:
    void Update() override;

private:
    double _nextSpark = 0;
    bool _played = false;
};

class TreasureMakeWindow : public WindowBase {
public:
    Handle<Image> icon;
    Handle<Label> nameText;
    Handle<Label> colorText;
    Handle<ListView> leftListView;
    Handle<TreasureInfoView> infoView;
    List<Handle<ItemShowView>> costList;
    List<Handle<ItemGotoView>> gotos;
    Handle<ParticleSystem> effect;
    Handle<Node> itemBgEffct;
    int heroId = 0;
    Handle<Animator> makeAnimator;
    Handle<Node> makeSucImg;
    float aniTime = 0.6F;
    Handle<Node> Mask;

    void Show(int hero);
    void Refresh();
    int SelecedId() const { return _selectedId; }
    void SetSelecedId(int id);
    void ShowSelected();
    void OnMakeClicked();
    Task<> Make(int id);
    void OnItemChange() { Refresh(); }
    void OnResChange(const PlayerManager::Resources& /*resources*/) { Refresh(); }
    void OnClose() { FinishWindow(); }
    MaterialPool& matPool();
    // The instant recipes by id, made once.
    static const Dict<int, Ref<TreasureListViewData>>& GetToMakeList();
    // The list in the order shown.
    const List<Ref<TreasureListViewData>>& Shown() const { return _shown; }

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    std::optional<MaterialPool> _matPool;
    int _selectedId = -1;
    List<Ref<TreasureListViewData>> _shown;
};

}  // namespace r47
