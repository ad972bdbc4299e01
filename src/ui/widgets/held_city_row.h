// A map city that the lord or his guild holds: its picture, its name and type, where it stands, the
// effects it grants, the time to its next reward, and the button that collects the reward or shows
// what it holds. The lord's held cities and his guild's list it, each in a template of its own; the
// owner of the list says what the buttons do.
#pragma once

#include "ui/lists/list_view.h"

namespace r47 {

class Image;
class Label;
class UISelectGroup;

// A held city as the server gives it.
struct HeldCity : Object {
    int cityId = 0;  // MapCityDefine id.
    int x = 0;
    int y = 0;
    List<int> effects;  // AdditiveDefine ids.
    // When the next reward is due, in Unix milliseconds.
    std::int64_t refTime = 0;
    bool canGet = false;
    int awardId = 0;  // Drop group.

    // From a record of a message, whose fields bear these names, all but the city's id.
    template <class Record>
    static Ref<HeldCity> Of(int cityId, const Record& record) {
        const Ref<HeldCity> city = New<HeldCity>();
        city->cityId = cityId;
        city->x = record.x;
        city->y = record.y;
        city->effects = record.effects;
        city->refTime = record.refTime;
        city->canGet = record.canGet == 1;
        city->awardId = record.awardId;
        return city;
    }
};

class HeldCityList : public UGUIListView {
public:
    // The city's details, the world map at it, and its reward.
    Action<Ref<HeldCity>> showInfo;
    Action<Ref<HeldCity>> goTo;
    Action<Ref<HeldCity>> collect;

    // The cities shown, in their order.
    List<Ref<HeldCity>> shown;

    void ShowData(List<Ref<HeldCity>> cities) {
        shown = std::move(cities);
        UpdateList(shown);
    }
};

class HeldCityRow : public BaseListViewItem {
public:
    struct TransformData {
        Handle<Label> cityName;
        List<Handle<Label>> funcs;
        Handle<Image> icon;
        Handle<Label> cord;
        Handle<Label> time;
        // 1 the reward to collect, 2 the reward to look at.
        Handle<UISelectGroup> btnNames;
    };

    TransformData data;
    Ref<HeldCity> city;

    void SetData(const Any& value, Handle<ListView> listView) override;
    void Show(const Ref<HeldCity>& shown);
    void ShowInfo();
    void GoCord();
    void GetAward();

private:
    Handle<HeldCityList> Owner() const { return mListView.As<HeldCityList>(); }
};

}  // namespace r47
