// The prayer page: a free prayer with its countdown and two for gold, each with the copper it
// yields and the prayers left. A prayer's copper flies to the counter, doubled or more on a
// critical prayer.
#pragma once

#include "net/wire/draws.h"
#include "ui/pages/common_tab_page_window.h"

namespace r47 {

class Image;
class Label;
class MyCityResView;
class SceneObjectPool;
class UISelectGroup;

class PrayEffectItem : public Component {
public:
    struct Data {
        Handle<UISelectGroup> trailSelect;
        Handle<Image> icon;
        Handle<Label> num;
        Handle<Label> crit;
        Handle<Node> critObj;
        Handle<Node> lightEff;
        Handle<Node> trailEff;
        Handle<Node> coinEff;
        Handle<Node> itemAnimation;
        Handle<Node> target;
        Handle<MyCityResView> res;
    };

    Data data;

    void ShowData(int type, int num, int crit);

private:
    Task<> Play();
};

class PrayItem : public Component {
public:
    struct Data {
        Handle<Image> coinIcon;
        Handle<Label> coinText;
        Handle<Label> prayCount;
        Handle<Image> costIcon;
        Handle<Label> prayCost;
        Handle<PrayEffectItem> item;
        Handle<UISelectGroup> select_;
        Handle<MyCityResView> res;
        Handle<Label> FreePrayCDText;
        Handle<Node> redPoint;
        Handle<Node> cdObj;
    };

    Data data;
    Ref<wire::PrayInfo> prayData;

    void ShowData(const Ref<wire::PrayInfo>& info);
    void PrayOne() { Pray(); }
    // Whether a prayer waits for its answer; taps meanwhile do nothing.
    bool IsPraying() const { return praying_; }

protected:
    void Awake() override;

private:
    void ApplyFreeTime(std::int64_t left);
    Task<> Pray();

    Handle<SceneObjectPool> pool_;
    bool praying_ = false;
};

class PrayView : public Component, public ITabPageTemplate {
public:
    struct Data {
        List<Handle<PrayItem>> items;
        Handle<MyCityResView> resView;
        Handle<MyCityResView> resView_gold;
    };

    Data data;

    Task<bool> WaitForShow() override;
    Task<> ShowData(Ref<wire::SC_PrayInfo> prayData);

protected:
    void OnEnable() override;
};

}  // namespace r47
