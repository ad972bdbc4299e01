// The item cell of most windows: a quality frame with the icon, and whichever of name, count,
// description, level and labels its template has.
#pragma once

#include "game/common/items/item_show_controler.h"

namespace r47 {

class ItemShowView : public Component, public IItemShowView {
public:
    bool clickShowDetail = true;
    List<Handle<Node>> hideWhenEnglish;
    Handle<Label> vNum;
    Handle<Label> vItemName;
    Handle<Label> vItemDec;
    Handle<Label> vItemLevel;
    Handle<Image> vNomalItemImg;
    Handle<Image> vNomalItemImgBG;
    Handle<Image> vHeroItemImg;
    Handle<Image> vHeroItemImgBG;
    Handle<Node> VItemLevelSceneObject;
    Handle<Button> vItemActionButton;
    Handle<LongPressEventTrigger> vLongPressEventTrigger;
    Handle<Image> BgEffect;
    Handle<Image> ItemSelect;
    Handle<Image> HeroSelect;
    Handle<Label> ItemIconHead;
    Handle<Image> ItemIconHeadBg;
    Handle<Label> EquipStrenthText;
    // The large cell, whose label stands higher.
    bool IsBigUi = false;
    bool ShowStrenthTxt = true;
    Ref<ItemShowControler> Controler;

    // Builds the generated parts first, when that has not happened yet.
    Ref<ItemShowControler> SetConfigId(int configId, int num, bool longPressTip);
    Handle<Label> GetItemNumText() override { return vNum; }
    Handle<Label> GetItemNameText() override { return vItemName; }

    Handle<Image> GetNomalItemImageView() override { return vNomalItemImg; }
    Handle<Image> GetHeroItemImageView() override { return vHeroItemImg; }
    Handle<Image> GetNomalItemImageViewBG() override { return vNomalItemImgBG; }
    Handle<Image> GetHeroItemImageViewBG() override { return vHeroItemImgBG; }
    Handle<Label> GetItemDecText() override { return vItemDec; }
    Handle<Label> GetItemLevelText() override { return vItemLevel; }
    Handle<Node> GetItemLevelSceneObject() override { return VItemLevelSceneObject; }
    Handle<Button> GetItemActionButton() override { return vItemActionButton; }
    Handle<LongPressEventTrigger> GetLongPressEventTrigger() override {
        return vLongPressEventTrigger;
    }
    Handle<Label> GetEquipStrenthText() override { return EquipStrenthText; }
    Handle<Image> GetHeroSlectedImg() override { return HeroSelect; }
    Handle<Image> GetItemSelectedImg() override { return ItemSelect; }
    Handle<Label> GetHeadText() override { return ItemIconHead; }
    Handle<Image> GetHeadTextBG() override { return ItemIconHeadBg; }
    Handle<Node> GetTransform() override { return node(); }
    Handle<Image> GetBgEffect() override { return BgEffect; }
    Ref<ItemShowControler> GetControler() override { return Controler; }
    void SetControler(Ref<ItemShowControler> controler) override { Controler = controler; }
    void TryInitView() override;
    bool IsClickShowDetail() override { return clickShowDetail; }
    List<Handle<Node>> GetHideWhenEnglish() override { return hideWhenEnglish; }
    Handle<Node> GetViewTransform() override { return node(); }

protected:
    void Start() override { TryInitView(); }
    void Update() override;

private:
    void InitView();
    void AddStrenthText();

    bool inited_ = false;
};

// Cuts a hero's head to the puzzle-piece outline, with a material that all cells share.
void CutToJigsaw(const Handle<Image>& image);

}  // namespace r47
