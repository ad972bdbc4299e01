// The five elements laid out flat, each a cauldron joined to the next by an effect once it is
// open, with the lord's star stones. It refreshes itself after an exchange.
#pragma once

#include "game/activity/windows/reward_week_window.h"
#include "game/common/activity/reward_week_manager.h"

namespace r47 {

class ButtonEffect;
class Sprite;

class ViewTypeItem1 : public Component {
public:
    int id = 0;
    Handle<Image> img_back;
    Handle<Image> img_light;
    Handle<Image> img_luzi;
    Handle<Image> img_huo;
    Handle<ButtonEffect> btn_luzi;
    Handle<Image> img_redpoint;
    Ref<ClientRWFiveInfo> data;

    void SetData(const Ref<ClientRWFiveInfo>& info);
    void SetState(int state);
    void OnItemClick();

protected:
    void Awake() override;

private:
    Ref<Sprite> light_;
    Ref<Sprite> luzi_;
    Ref<Sprite> huo_;
};

class RW_ViewType1 : public RWViewBase {
public:
    Handle<Label> text_itemnum;
    Handle<Label> text_desc;
    List<Handle<ViewTypeItem1>> items;
    List<Handle<Node>> obj_effs;
    Dict<int, Ref<ClientRWFiveInfo>> dataDic;
    int lastOpenIn = 0;
    bool send = false;

    Task<> Init(Any data) override;
    Task<> OnUpdateUI();
    Task<> ResetDicData(Ref<wire::SC_RewardFivePanel> request, bool checkeff);
    void ShowItems();
    void OnResEvent();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace r47
