// Takes apart or recycles, in one request, every free piece of gear or hero fragment of the grades
// that the player ticks.
#pragma once

#include "game/common/items/item_base.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class BlackSmithWindow;
class Image;
class Label;
class ShookAnimation;

class EquipOneKeyItem : public Component {
public:
    List<Handle<Node>> SelectItems;
    List<Handle<Node>> UnSelectItems;
    bool IsSelect = false;
    int Grade = 0;
    Handle<Label> name;
    Handle<Label> num;
    Handle<Image> Icon;
    Handle<ShookAnimation> shook;

    void Show(int grade, bool isHero, bool isTakeApart);
    void Select(bool isSelect);
    void OnClick();
    int Count() const { return _itemnum; }
    // Whether recycling the piece gives anything back.
    static bool CanRecycle(const Ref<ItemBase>& item);

private:
    int _itemnum = 0;
};

class EquipOneKeyWindow : public WindowBase {
public:
    Handle<Label> tittleTxt;
    Handle<Label> btnTxt;
    Handle<EquipOneKeyItem> ItemMod;

    void Show(bool isHero, bool isTakeApart, Handle<BlackSmithWindow> w);
    std::string CmdName() const;
    Task<> OnCofirmClick();
    void OnItemCHange() { Show(_isHero, _isTakeApart, _w); }
    Task<> TakePart(List<int> grades);
    Task<> Recycle(List<int> grades);
    void OnClose() { FinishWindow(); }
    const List<Handle<EquipOneKeyItem>>& Rows() const { return rows_; }

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    std::optional<GamePool<EquipOneKeyItem>> _pool;
    List<Handle<EquipOneKeyItem>> rows_;
    bool _isTakeApart = true;
    bool _isHero = false;
    Handle<BlackSmithWindow> _w;
};

}  // namespace r47
