// The donation panels of the event's pages: resources, idle soldiers and heroes to the wall in the
// donation stage, items for action points in the counter-attack. Each lists what may be given,
// lets the lord choose amounts or heroes, previews the honour and defence that the choice earns by
// the rows of WokouJX, and sends the donation through the manager.
#pragma once

#include <cstdint>

#include "config/tables/invasion.h"
#include "config/tables/items.h"
#include "net/wire/invasion.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Button;
class Hero;
class Image;
class InputField;
class ItemShowView;
class Label;
class Toggle;
class UISelectGroup;
class UITextTime;

// An amount chosen by steps, with plus and minus buttons and an edit field.
class ForeignInput : public Component {
public:
    Handle<InputField> input;
    Handle<Label> showTxt;
    Handle<Button> addBtn;
    Handle<Button> reduceBtn;
    Handle<Label> addTxt;
    Handle<Label> reduceTxt;

    // The step, at least 1.
    int minNum = 1;
    int maxNum = 0;
    int currentNum = 0;
    Action<> OnChange;

    void Show(int start, int step, int maximum, Action<> callback);
    // Cuts the amount to a multiple of the step between 0 and the maximum; tells OnChange when it
    // changed.
    void SetInputText(std::int64_t amount);
    void Add();
    void Reduce();
    // The end of an edit: a text that is no number counts as 0, and one beyond the range of an
    // amount as its nearest end.
    void Input(const std::string& text);
    void InputChange(const std::string& text);

    // The amount that an edited text stands for, before it is cut to the steps.
    static std::int64_t ParseAmount(std::string_view text);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// One row of what may be donated: its look, the amount chosen and what that earns.
class ForeignItemBase : public UIGridItemBase {
public:
    Handle<ForeignInput> input;
    Handle<Image> BgImage;
    Handle<Image> iconImage;
    Handle<Label> nameTxt;
    Handle<Label> OwnTxt;
    // Only the item rows have one.
    Handle<ItemShowView> item;

    Ref<WokouJXDefine> define;
    // The item's or the soldier's id, which the donation sends.
    int itemId = 0;
    Action<> OnChange;

    int currentNum() const;
    int currentItemId() const { return itemId; }
    // A step of the row's amount earns its row's honour and defence; a row without a step earns
    // nothing.
    std::int64_t currentHonor() const;
    std::int64_t currentDefence() const;

    using UIGridItemBase::ShowData;
    void Show(const Ref<WokouJXDefine>& row, int id, int owned, Action<> change);
    void SetRes(int id, int owned);
    void SetSoldier(int id, int owned);
    void SetItem(int id, int owned);
    void SetItemInfo(const Ref<ItemDefine>& row, int owned);

private:
    std::int64_t Units() const;
};

// A hero that may be sent to the wall, or one that stands there until his time is up.
class ForeignHeroItem : public UIGridItemBase {
public:
    Handle<Image> iconImg;
    Handle<Image> bgImg;
    Handle<Label> nameTxt;
    Handle<Node> select;
    Handle<Label> stateTxt;
    Handle<Label> timeTxt;
    Handle<Toggle> toggle;
    Handle<Node> selectImg;

    Ref<Hero> hero;
    Action<Handle<ForeignHeroItem>> OnValueChange;

    using UIGridItemBase::ShowData;
    void Show(std::int64_t endTime, const Ref<Hero>& shown, Action<Handle<ForeignHeroItem>> change);
    void SetTimeTxt(std::int64_t end);
    void Select(bool on);

protected:
    void OnEnable() override;
};

class ForeignBasePanel : public Component {
public:
    // The preview of the chosen donation: honour and defence.
    using Preview = Action<int, int>;

    Handle<UIGridCount> gridCount;
    Handle<Button> submitBtn;
    // 1 shows the usable button, 2 its disabled look.
    Handle<UISelectGroup> btnSelect;
    Handle<Node> noObj;
    Handle<Label> noObjTxt;

    Preview OnChange;
    Ref<wire::SC_WKMainPanel> foreignData;
    int currentFunc = 0;
    List<Handle<ForeignItemBase>> lists;

    virtual void Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change);
    virtual void SubmitBtn();
    virtual void AddListener();
    virtual void RemoveListener();
    virtual void OnValueChange();

    int EventId() const { return foreignData ? foreignData->waidiId : 0; }

protected:
    void OnEnable() override { AddListener(); }
    void OnDisable() override { RemoveListener(); }
    // One row for each WokouJX row of the event and `type`, in table order, owned as the bag holds.
    void FillItemRows(int type);
    Handle<ForeignItemBase> RowAt(int index) const;
    Task<> Donate(int type, List<Ref<wire::WKKeyValue>> entries);
};

class ForeignResPanel : public ForeignBasePanel {
public:
    void Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) override;
    void AddListener() override { ForeignBasePanel::AddListener(); }
    void RemoveListener() override { ForeignBasePanel::RemoveListener(); }
    void SetRes();
};

class ForeignItemPanel : public ForeignBasePanel {
public:
    void Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) override;
    // Without the counter-attack open to the lord, nothing can be sent.
    void OnValueChange() override;
    void SetItems();
};

class ForeignSoldierPanel : public ForeignBasePanel {
public:
    void Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) override;
    void SetSoldier();
};

class ForeignHeroPanel : public ForeignBasePanel {
public:
    Handle<Label> currentCount;

    List<Ref<Hero>> currentHero;
    int dispatchHeroCount = 0;
    int max = 0;
    List<Handle<ForeignHeroItem>> heroItems;

    void Show(const Ref<wire::SC_WKMainPanel>& panel, Preview change) override;
    void SubmitBtn() override;
    void AddListener() override;
    void RemoveListener() override { ForeignBasePanel::RemoveListener(); }
    void SetHeros();
    void CaculateValue();
    void OnHeroChange(const Handle<ForeignHeroItem>& row);
    void OnHeroInfoChange(const Ref<Hero>& hero);

    // The order of the hero rows once a hero stands on the wall: those on the wall first, then by
    // power and grade, higher first, then by id.
    static bool SortsBefore(Hero& a, Hero& b);

private:
    bool built_ = false;
};

}  // namespace r47
