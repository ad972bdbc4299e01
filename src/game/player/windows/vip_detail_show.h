// One VIP level's page: its showcase, its privileges with the new ones marked, and its two boxes.
#pragma once

#include "ui/lists/paged_list.h"

namespace r47 {

class Button;
class ButtonEffect;
class ItemShowView;
class Image;
class Label;
class PlayerVipWindow;
class RenderTextureTool;

// One row of the privilege list. ShowPrivileges writes name and value together into Des, blanks
// Num, and shows NewObj when the level below lacks the privilege.
class VipDetailLeftItem : public Component {
public:
    Handle<Label> Des;
    Handle<Label> Num;
    Handle<Node> NewObj;
};

class VipDetailShow : public PagedListItem {
public:
    Handle<Label> _vipLevelTextLeft;
    Handle<Label> _vipLevelTextRight;
    Handle<Image> _box1Img;
    Handle<Image> _box2Img;
    Handle<Label> _box1PriceOld;
    Handle<Label> _box1PriceNew;
    Handle<Label> _box2Price;
    Handle<ButtonEffect> _box1Button;
    Handle<ButtonEffect> _box2Button;
    Handle<Label> _box1NameText;
    Handle<Label> _box2NameText;
    // Source of the level configurations, the privilege names and the VIP state, and receiver of
    // the box clicks.
    Handle<PlayerVipWindow> _playerVipWindow;
    // The "_" in both box texts is replaced by the level, or by nothing at level 0.
    std::string Box1Text = "VIP _";
    std::string Box2Text = "VIP _";
    Handle<Node> ButtonRedPoint;
    Handle<Image> leftImg;
    Handle<Node> GemBg;
    Handle<Label> leftTittle;
    Handle<Label> leftDes;
    Handle<Image> leftDesImg;
    Handle<ButtonEffect> GetRewardButton;
    // Shown in place of GetRewardButton once the level is reached and its daily bit is clear.
    Handle<Node> HaveGetReward;
    Handle<Node> ItemBg;
    Handle<ItemShowView> rewardMod;
    Handle<Node> rawImg;
    // Hidden template that the privilege rows are cloned from, as rewardMod is for the rewards.
    Handle<VipDetailLeftItem> ItemMod;
    // Films the hero of a showcase of type 1.
    Handle<RenderTextureTool> RenderTextureTool;

    static bool IsLevelCanGetItem(int index, int mask);
    // The privilege's name with its value in place of "_".
    static std::string PrivilegeText(std::string_view buffName, int value);

    void SetData(int index) override;
    int Level() const { return thisLevel_; }

    void OnBox1Click();
    void Onbox2Click();
    void OnBox1ItemGetClick();
    void OnBox2ItemGetClick();

protected:
    void OnEnable() override;

private:
    void ShowPrivileges(int level);
    void ShowHero(std::string_view heroId);

    // Taken from the configuration row at index_; the two numbers need not be equal.
    int thisLevel_ = 0;
    int index_ = -1;
    // Model last handed to RenderTextureTool; empty forces the next load.
    std::string lastHeroName_;
    List<Handle<Node>> rewards_;
    List<Handle<VipDetailLeftItem>> privileges_;
};

}  // namespace r47
