// The small cells of the equipment pages: the strengthening stars, a piece's icon in its frame,
// the gem of a socket on the summary header, the socket and enchantment rows, and the cost row with
// its stock check.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "engine/scene/node.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class Image;
class ItemBase;
class Label;
class Toggle;
class UIItem;

// Lit stars for the strengthening level over dark ones for its cap.
class EquipStars : public Component {
public:
    float spacing = 4;
    Handle<Node> light;
    Handle<Node> dark;
    // A star of each row, copied as needed.
    Handle<Node> lightStar;
    Handle<Node> darkStar;
    bool showDarkStar = true;

    void ShowData(int count, int max, bool showDarkStar);
    void ShowData(int count, int max, float spacing, bool showDarkStar);
    void SetLightCount(int count);
    void SetDarkCount(int count);
    void SetSpacing(float value);
    void Clear();
    int lightCount() const { return lightCount_; }
    int darkCount() const { return darkCount_; }

private:
    static void Lay(const Handle<Node>& row, const Handle<Node>& star, int count);
    void Fit();

    int lightCount_ = 0;
    int darkCount_ = 0;
};

class EquipItemIconAndBG : public Component {
public:
    Handle<Image> icon;
    Handle<Image> Bg;

    void ShowData(int equipId);
};

// The gem of one socket on the summary header.
class EquipGemHole : public Component {
public:
    Handle<Image> Icon;
    Handle<Image> Lock;

    // False when the socket holds no gem, and the caller gives the cell back.
    bool Show(const Ref<ItemBase>& item, int pos);
};

// A socket's row on the information page.
class UIGemItem : public Component {
public:
    struct Data {
        Handle<Image> icon;
        Handle<Label> title;
        Handle<Label> desc;
        Handle<Label> value;
    };
    Data data;

    // -1 for a closed socket, 0 for an open empty one, else the gem's item id.
    void ShowData(int gemId, int pos);
    void SetTitle(int pos);
    void DefaultData(int pos, bool enable);
};

// An enchantment slot's row, with a toggle on the enchantment page.
class FumoAttrUI : public Component {
public:
    Handle<Label> title;
    Handle<Label> desc;
    Handle<Label> attrVal;
    Handle<Toggle> toggle;
    int pos = 0;

    // A ceiling of 0 is not shown.
    void SetData(const ParseExcelStringTool::Paras& paras, int pos, float maxVal);
    void Default(int pos);
    void Clear();
};

// A row of cost cells that checks what the bag holds.
class EquipCostContent : public Component {
public:
    Handle<Node> itemGrid;
    Handle<UIItem> itemMod;
    Handle<Node> effGrid;
    Handle<Image> effMod;
    bool enaugh = true;
    int count = 0;

    void ShowItem(const List<ParseExcelStringTool::Paras>& itemparas);
    void ShowEffect();
    void HideEffect();
    int EffectsShown() const { return effects_.Count(); }

private:
    std::optional<GamePool<UIItem>> cells_;
    List<Handle<UIItem>> shown_;
    std::optional<GamePool<Image>> effectPool_;
    List<Handle<Image>> effects_;
};

// The general form of a number: 12.5, 10.
std::string GeneralNumber(float value);

}  // namespace r47
