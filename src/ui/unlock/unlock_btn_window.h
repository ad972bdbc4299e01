// What the player has just gained: one entry for each city function that has opened. It stays
// until the player taps an entry, and its Show ends when it closes, in whatever way.
#pragma once

#include "config/city_btn_unlock_data.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;
class UIGridCount;

class UnlockBtnShowItem : public Component {
public:
    struct TransformData {
        Handle<Image> icon;
        Handle<Label> name;
        Handle<Button> btn;
        Handle<Label> content;
        // Scaled to pop the entry in.
        Handle<Node> Root;
    };

    Ref<CityBtnUnlockData> btnData;
    Action<Ref<CityBtnUnlockData>> OnClick;
    TransformData data;

    void Show(Ref<CityBtnUnlockData> define, bool enableAnimation,
              Action<Ref<CityBtnUnlockData>> onClick);
    void SetIcon();
    void SetName();
    void SetContent();
    // Animated entries wait at nothing until they pop in.
    void SetEnableAnimation(bool enableAnimation);
    Task<> PlayAimation();
    void OnCickBtn();

private:
    void OnEnable() override;
    void OnDisable() override;
};

class UnlockBtnWindow : public WindowBase {
public:
    Handle<UIGridCount> grid;
    List<Ref<CityBtnUnlockData>> datas;
    // Blocks the entries while they pop in.
    Handle<Node> maskObj;
    bool isInWindow = true;

    // Ids without a row are passed over; with no entry at all it closes at once.
    Task<> Show(int id, bool enableAnimation);
    Task<> Show(List<int> ids, bool enableAnimation);
    Task<> Show(List<Ref<CityBtnUnlockData>> datas, bool enableAnimation);

    void AddToIds(const List<int>& ids);
    void SetGrid(bool enableAnimation);
    Task<> ShowAnimation(List<Handle<UnlockBtnShowItem>> items);
    void OnClick(Ref<CityBtnUnlockData> data);
    void CloseWindow();
};

}  // namespace r47
