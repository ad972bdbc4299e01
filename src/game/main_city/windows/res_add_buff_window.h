// The boosts of one resource's production: for each boost item, how many the lord holds, whether
// its buff runs and for how long, and its use, several at once where the buff allows.
#pragma once

#include <optional>

#include "config/tables/player.h"
#include "core/bindable_property.h"
#include "net/wire/player.h"
#include "ui/framework/window_base.h"
#include "ui/lists/game_pool.h"

namespace r47 {

class InputField;
class ItemShowView;
class Label;
class Slider;

class ResAddBuffItem : public Component {
public:
    Handle<ItemShowView> item;
    Handle<Slider> slider;
    Handle<InputField> numInput;
    Handle<Label> timeTxt;
    Handle<Label> itemNumTxt;
    List<Handle<Node>> InBuffItems;

    void Show(int addItemId);
    void UpdateTime();
    void OnUseBtnClick();
    // What the count field shows for a typed text: a whole number from 1 to what is held. Holding
    // none, it shows 1, and the use button leads to where the item is found.
    static std::string CorrectedCount(std::string_view text, int held);

    int _itemNum = 0;
    Ref<CommonBuffDefine> _commonBuff;
    int _itemId = 0;
    BindableProperty<int> _time;
    Ref<wire::CommonBuffData> _bufdata;
    std::string numInputS = "1";

private:
    void OnNumEdited(const std::string& text);
    void OnNumEndEdit(const std::string& text);
};

class ResAddBuffWindow : public WindowBase {
public:
    Handle<Label> Tittle;
    Handle<ResAddBuffItem> ResAddBuffItemMod;

    void Show(int resId);
    void OnBuffDataChange() { Show(_resId); }
    // The boost items of the resource, in the table's order; none after a fault in the table.
    static List<int> BoostItems(int resId);

    std::optional<GamePool<ResAddBuffItem>> _pool;
    List<Handle<ResAddBuffItem>> _rows;
    int _resId = 0;

protected:
    void DoEnable() override;
};

}  // namespace r47
