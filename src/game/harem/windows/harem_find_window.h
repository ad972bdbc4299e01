// The picture searches for beauties that the server keeps for the lord, one cell a slot: started,
// running to its end, finished at once for gold, and collected.
#pragma once

#include "config/tables/harem.h"
#include "net/wire/harem.h"
#include "ui/framework/window_base.h"
#include "ui/lists/grid_count.h"

namespace r47 {

class Image;
class Label;
class UISelectGroup;

class HaremFindItem : public UIGridItemBase {
public:
    struct TransformData {
        Handle<Label> nameTxt;
        Handle<Label> descTxt;
        Handle<Image> bg;
        Handle<Image> icon;
        Handle<Image> mark;
        Handle<UISelectGroup> btnGroup;
        Handle<UISelectGroup> stateGroup;
    };

    Ref<HaremPicDefine> define;
    Ref<wire::HaremAVPic> haremData;
    TransformData data;

    using UIGridItemBase::ShowData;
    void ShowData(const Ref<wire::HaremAVPic>& slot);
    void StartBtn();
    void SpeedUp();
    void GotHarem();
    void BuyTime();
    Task<> Complete();

    // The gold that finishes a search with so many milliseconds left.
    static int SpeedUpPrice(std::int64_t leftMilliseconds);

private:
    Task<> SpeedUpTask();
};

class HaremFindWindow : public WindowBase {
public:
    bool IsInit = true;
    Handle<UIGridCount> itemGrid;

    void ShowData(const Ref<wire::SC_HaremAVPic>& data);
    void DynamicCall(const List<std::string>& parameters) override;
    void OnClose() { FinishWindow(); }

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> AskAndShow();
};

}  // namespace r47
