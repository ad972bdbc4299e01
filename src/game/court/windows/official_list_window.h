// The whole ladder of posts as badges laid out in the window, the highest first, and the bonuses
// of the badge chosen.
#pragma once

#include "bundles/material_pool.h"
#include "config/tables/officials.h"
#include "game/common/items/window_rows.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class OfficialBuffItem;
class Toggle;
class WarCameraManager;

// One badge of the ladder: its post's icon and name, which light up while it is chosen.
class OfficialListItem : public Component {
public:
    Handle<Image> Icon;
    Handle<Image> Bg;
    Handle<Image> Name;
    Handle<Toggle> toggle;
    Ref<GuanZhiDefine> define;
    Action<Ref<GuanZhiDefine>> OnToggleSelect;

    void Show(const Ref<GuanZhiDefine>& row);
    bool IsEqualDefine(const Ref<GuanZhiDefine>& other) const {
        return define && other && define->id == other->id;
    }
    void SetToggleSelect(bool select);
    // Lays a badge out: its pictures at their own sizes, at a place of its parent.
    void Set(const std::string& icon, const std::string& bg, const std::string& name,
             Vector3 localPostion);

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    MaterialPool materialPool_;
};

// A line that joins two badges.
class OfficialListLine : public Component {
public:
    Handle<Image> line;

    void SetLine(const Handle<Node>& from, const Handle<Node>& to);
};

class OfficialListWindow : public WindowBase {
public:
    Handle<Image> iconImage;
    Handle<Image> nameImage;
    // Its first row is the model.
    Handle<OfficialBuffItem> buffGrid;
    List<Handle<OfficialListItem>> items;
    Handle<WarCameraManager> ScrollCenter;

    void Show(const Ref<GuanZhiDefine>& define);
    void SetCurrent(const Ref<GuanZhiDefine>& define);

private:
    WindowRows<OfficialBuffItem> buffRows_;
};

}  // namespace r47
