// The lucky dial: a wheel of prizes that the server fills. A draw spins the wheel to the prize the
// server picked, slowing down as it comes near; ten draws spin ten times. The prizes that the lord
// wins are kept on the device, and the page shows the latest wins of everybody.
#pragma once

#include "engine/animation/curve.h"
#include "net/wire/draws.h"
#include "ui/lists/list_view.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class SceneObjectPool;
class Sprite;
class SpriteNumGroup;

namespace DialAwardExtension {

// "20Copper", or the gold of a prize of gold.
std::string GetDialAwardName(const Ref<wire::DialAward>& dialAward);
Ref<Sprite> GetDialAwardSprite(const Ref<wire::DialAward>& dialAward);

}  // namespace DialAwardExtension

// A prize on the wheel. It rides its slot's point without turning.
class DialAwardItem : public Component {
public:
    Handle<Image> Icon;
    Handle<Label> Text;
    Handle<Node> BindTargetTrans;
    Handle<Node> doubleObj;

    void Init(const Ref<wire::DialAward>& award);
    void BindTarget(Handle<Node> target) { BindTargetTrans = std::move(target); }

protected:
    void LateUpdate() override;
};

// A win of somebody, or a prize of the lord's own.
class DialAwardRecordItem : public BaseListViewItem {
public:
    Handle<Label> Info;
    Handle<Label> Num;
    Handle<Image> Icon;

    void SetData(const Any& data, Handle<ListView> listView) override;
};

class DialPage : public Component, public ITabPageTemplate {
public:
    struct DialConfig {
        int AddCircle = 3;
        float Speed = 720;
        float SpeedRange = 360;
    };

    Handle<Node> ItemFirstItemPoint;
    int ItemCount = 8;
    int MaxHistoryRecordCount = 50;
    Handle<Node> SelectedSymbolParent;
    List<Handle<Node>> SelectedSymbol;
    Handle<DialAwardItem> ItemTemplate;
    Handle<Node> RotatorParent;
    Handle<Node> ItemParent;
    List<Handle<Node>> Rotators;
    DialConfig Config1;
    DialConfig Config2;
    float AngleRandomRatio = 0.3F;
    Curve SpeedCurve;
    float Config2Interval = 0.3F;
    Handle<Label> RemianTxt;
    Handle<Label> RemianFreeTxt;
    Handle<ListView> RecordListView;
    Handle<r47::SpriteNumGroup> SpriteNumGroup;
    Handle<ButtonEffect> DialTenButton;
    Handle<ButtonEffect> DialOneButton;
    Handle<Node> redpointOne;
    Handle<Node> redpointTen;
    Handle<Node> doubleObj;
    Handle<Label> doubleActiveTime;

    bool IsBusy = false;
    List<Ref<wire::DialAward>> Awards;
    // Oldest first; null until the first panel.
    std::optional<List<Ref<wire::DialAward>>> _historyAwards;

    float Angle() const { return 360.0F / static_cast<float>(std::max(ItemCount, 1)); }
    float CurrentAngle() const { return _currentAngle; }

    Task<bool> WaitForShow() override;
    bool AllowExit() override { return !IsBusy; }

    Task<> OnScDialPanel(Ref<wire::SC_DialPanel> obj);
    Task<> OnClickDialOne();
    Task<> OnClickDialTen();
    void OnClickMyRecord();

    void LoadHistory();
    void SaveHistory();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Task<> Play(int type);
    void InitItems(const List<Ref<wire::DialAward>>& awards);
    Task<> DialToIndex(int index, DialConfig config);
    Task<float> Dial(float from, float to, DialConfig config);
    void ShowSelectedSymbol(int index);
    void OnGetItem(const Ref<wire::DialAward>& item);
    int SlotOf(const Ref<wire::DialAward>& prize) const;
    void ShowPanel(const Ref<wire::SC_DialPanel>& panel);

    float _currentAngle = 0;
    Ref<wire::SC_DialPanel> _waitingPanel;
    Handle<SceneObjectPool> _pool;
};

class DialMyRecordWindow : public WindowBase {
public:
    Handle<ListView> RecordListView;

    static void Show(const List<Ref<wire::DialAward>>& awards);
    void ShowData(const List<Ref<wire::DialAward>>& awards);
};

}  // namespace r47
