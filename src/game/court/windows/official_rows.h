// The rows of the official windows: a promotion condition or an item cost, a bonus, a function
// that a post opens and a further bonus; and the banner of a promotion.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tables/officials.h"
#include "engine/scene/component.h"
#include "net/wire/officials.h"

namespace r47 {

class Animator;
class Button;
class CourtStateGroup;
class Image;
class Label;

// One row of the conditions: a condition with its progress, or an item that promotion costs.
class OfficialConditionItem : public Component {
public:
    Handle<Label> content;
    Handle<Label> num;
    Handle<Button> goBtn;
    // 2 met, 1 not met.
    Handle<CourtStateGroup> stateSelect;

    Ref<GuanZhiTargetDefine> define;
    Ref<ItemDefine> itemDefine;
    bool IsItem = false;

    // `current` is below 0 on a post under the player's, 0 on his own and above 0 above it.
    // Gives whether it is met.
    bool Show(int id, const Ref<wire::GuanZhiTargetInfo>& condition, int current);
    bool ShowItem(int id, int count, int current);
    // A row of the dynamic posts: a text, with its state set apart.
    void SetContent(const std::string& text);
    void SetState(bool complete);
    void SetNum(bool complete, int number, int max);
    void SetGoBtn(bool disable);
    void GoBtn();

private:
    std::string itemPath_;
};

// A bonus of a post, with its value; or a value before and after.
class OfficialBuffItem : public Component {
public:
    Handle<Label> content;
    Handle<Label> forward;
    Handle<Label> behind;
    Handle<Node> arrow;

    // An additive's id and the value shown.
    void ShowData(const IntPair& item);
    void ShowNormalAndPlus(const Ref<AdditiveDefine>& normal, const Ref<AdditiveDefine>& plus);
    void ShowPlus(const Ref<AdditiveDefine>& plus);
};

// A further bonus of the post's privileges.
class OfficialFuncBuffItem : public Component {
public:
    Handle<Label> nameTxt;
    Handle<Image> iconImg;
    Handle<Label> numTxt;

    void ShowData(const std::string& icon, const std::string& name, const std::string& number);
};

// A function that the post opens.
class OfficialFuncOpenItem : public Component {
public:
    Handle<Label> nameTxt;
    Handle<Image> iconImg;

    void ShowData(const std::string& icon, int languageId);
};

// The banner that spells the new post, one character a slot, over the player's name. Its animator
// opens it, then calls OnOpened; Close plays its closing, which calls OnClosed at its end.
class OfficialWinObj : public Component {
public:
    List<Handle<Label>> texts;
    Handle<Label> nameTxt;
    Handle<Button> closeBtn;
    Handle<Animator> animator;
    bool isShow = false;

    // Ends when the banner has closed, or is gone.
    Task<> Show(Ref<GuanZhiDefine> define);
    // The edict's banner: the slots keep what they hold.
    void ShowShengzhi();
    void Close();

    void OnOpened();
    void OnClosed();

    // How long the closing may take before the banner ends by itself.
    static constexpr float CloseBound = 3;

protected:
    void OnDisable() override;

private:
    void Open();
};

// The value of an additive as its row writes it, and in percent form (0 without a divisor).
int AdditiveValue(const Ref<AdditiveDefine>& row, int value);
int AdditivePercent(const Ref<AdditiveDefine>& row);

}  // namespace r47
