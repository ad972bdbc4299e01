// The activity centre: one entry for each running event that belongs to it, in the server's order.
// It asks for the list each time it is shown; a tap opens the event's own window, or says why not.
#pragma once

#include "game/common/activity/activity_manager.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class RedPointItem;
class SceneObjectPool;
class ScrollView;

// One event of the centre.
class ActivityCenterUIItem : public Component {
public:
    // The city event shows its kind and its cities in place of its name and rule.
    static constexpr int CityActivityId = 9;
    static constexpr std::string_view ZhouFuType = "11002";

    Handle<Label> titleName;
    Handle<Label> desc;
    Handle<Label> time;
    Handle<Image> bgIcon;
    Handle<Node> city;
    Handle<Label> cityType;
    Handle<RedPointItem> pointItem;

    Ref<ActivityInstance> activityInstance;
    std::string actType;
    std::string cityIds;
    // Its badge type; 0 for none.
    int type = 0;

    // Whether its unlock conditions hold; the entry is hidden while they do not.
    bool Active() const { return active_; }
    bool IsEqualActiveId(int id) const;
    void Set(const Ref<ActivityInstance>& instance);
    void Refresh();
    bool IsCity() const;
    void AnalysisCityParam();
    bool IsZhouFu() const { return actType == ZhouFuType; }
    void Click();
    // A hook for scripts; it does nothing.
    void TurnOtherWindow() {}

private:
    void SetName(const std::string& name, bool isCity);
    void SetDesc(const std::string& text, bool isCity);
    void SetTime();
    void SetIcon(const std::string& iconName);
    void SetPoint();

    bool active_ = false;
    // The conditions that do not hold.
    std::string activeStr_;
};

class ActivityCenterWindow : public WindowBase {
public:
    Handle<Node> activityItemTemplate;
    Handle<Node> activityItemPoolParent;
    List<Handle<ActivityCenterUIItem>> listGo;

    // Shows the entries of the list as it is, one after another.
    Task<> Show();
    // The entry of that activity, shown or not; for the tutorial.
    Handle<Node> GetActiveItem(int activeId) const;

protected:
    void DoEnable() override;
    void DoDisable() override;
    void OnDestroy() override;

private:
    Task<> AskAndShow();
    // Shows the list as far down as it was before, as far as the entries shown reach.
    void KeepPlace();

    Handle<SceneObjectPool> activityItemPool_;
    Handle<ScrollView> scroll_;
    // How far down the list was when an event's window hid the centre; 0 for a centre opened anew.
    float place_ = 0;
};

}  // namespace r47
