// The national policies that the King chooses from, with the one in force and its time; and the
// bonus lines that the palace court shows for a policy and for each post.
#pragma once

#include "config/tables/common.h"
#include "config/tables/officials.h"
#include "core/bindable_property.h"
#include "game/common/items/window_rows.h"
#include "net/wire/officials.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class EquipAttrNameAndNum;
class GuoCeWindow;
class Image;
class Label;
class Timer;

class GuoCeItem : public Component {
public:
    Handle<Label> nameTxt;
    Handle<Node> selectedObj;
    Handle<Node> checkedObj;
    List<Handle<EquipAttrNameAndNum>> buffs;
    Handle<Image> icon;
    Handle<GuoCeWindow> window;
    Ref<KingBuffDefine> def;

    void Show(const Ref<KingBuffDefine>& row);
    void OnClick();

    // One line a bonus of the policy's buff; none without its rows.
    static List<std::string> GetBuffText(const Ref<KingBuffDefine>& row);
    // A bonus as the court writes it, its value signed and coloured.
    static std::string GetAddtiveText(const Ref<AdditiveDefine>& additive);
};

class GuoCeWindow : public WindowBase {
public:
    Handle<GuoCeItem> itemMod;
    Handle<Label> timeTxt;
    Handle<Button> button;

    int selectedGuoCeId = -1;
    BindableProperty<std::int64_t> timeCountDown;

    void Show();
    static bool AmIKing();
    void SelectGuoce(int guoceId);
    void Refresh();
    void UpdateTime();
    void OnMes(const Ref<wire::SC_HuangGong>&) { Refresh(); }
    void OnGuoCeChangeClick();

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    int InForce() const;
    void OnCountDown(std::int64_t seconds);
    Task<> Change();

    WindowRows<GuoCeItem> rows_;
    Handle<Timer> frameTimer_;
};

}  // namespace r47
