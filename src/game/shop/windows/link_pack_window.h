// The linked packs: the pack to buy now and the one after it, or the two before the last once the
// chain nears its end, and the chain's final pack in a cell of its own, with an arrow between.
#pragma once

#include "game/shop/link_pack_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;

// A pack's icon, prices, discount and the buy taps, shared by the two kinds of cell.
class LinkPackItemBase : public Component {
public:
    Handle<Image> img_Icon;
    Handle<Node> text_Parent;
    Handle<Label> text_Show;
    Handle<Node> img_delline;
    Handle<Node> btn_Buy;
    Handle<Label> text_Buy;
    Handle<Label> text_lock;
    Handle<Label> text_Zhekou;
    Ref<LinkPackClientData> currentdata;

    virtual void SetData(Ref<LinkPackClientData> data) = 0;
    // The pack's goods, while it may be bought.
    void OnIconClick();
    void OnBuy();

protected:
    void ShowPrices(const LinkPackDefine& define, bool unlocked);
    virtual void OnBought() {}

private:
    Task<> Buy();
};

class LinkPackItem : public LinkPackItemBase {
public:
    Handle<Label> text_Title;
    Handle<Node> img_Mask;
    Handle<Label> text_Yigoumai;

    void SetData(Ref<LinkPackClientData> data) override;
};

class LinkPackItemLast : public LinkPackItemBase {
public:
    Handle<Node> img_Lock;

    void SetData(Ref<LinkPackClientData> data) override;

protected:
    void OnBought() override;
};

class LinkPackWindow : public WindowBase {
public:
    struct TransformData {
        Handle<LinkPackItem> itemFirst;
        Handle<LinkPackItem> itemSecond;
        Handle<LinkPackItemLast> itemLast;
        Handle<Node> img_Jiantou;
    };
    TransformData tData;

    // Asks for the chain, which draws the window; closes it with a tip when none comes.
    void ShowUI();
    void SetUIData();

protected:
    void DoEnable() override;

private:
    Task<> Open();
};

}  // namespace r47
