// The world map's small windows: the scouting estimate, the recall of a march for an item, the
// jump to a typed cell, and the description of the map's objects.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

namespace wire {
struct SC_SpyOn;
}  // namespace wire

class ButtonEffect;
class Image;
class InputField;
class ItemShowView;
class Label;

class WorldMapScoutWindow : public WindowBase {
public:
    struct UI {
        Handle<Label> targetName;
        Handle<Label> gangName;
        Handle<Label> position;
        Handle<Label> needTime;
        Handle<Label> cost1;
        Handle<Label> cost2;
        Handle<Image> icon;
    };

    // Opens over the map for a scouting estimate.
    static Handle<WorldMapScoutWindow> Open(const Ref<wire::SC_SpyOn>& reply);

    void Show(const Ref<wire::SC_SpyOn>& reply);
    void OnClick_SendConfirm();
    // 0 the food line, 1 the copper line.
    void OnClick_BuyRes(int index);
    void OnClick_Close() { FinishWindow(); }

    // "01:02:05", and "1.01:00:00" from a day on.
    static std::string Duration(int seconds);
    // A cost line: red when the lord holds less, green otherwise; the cost, then what he holds.
    static std::string CostLine(int cost, int held);
    // A cost that the reply lacks is 0.
    int Cost(int index) const;

    UI ui;
    Ref<wire::SC_SpyOn> data;
};

class WorldMapRecallWindow : public WindowBase {
public:
    struct UI {
        Handle<ItemShowView> item;
        Handle<Label> itemNum;
        Handle<ButtonEffect> confirm;
    };

    void Show(int army);
    void RefreshCostItem();
    void OnClick_OK();
    void OnClick_Close() { FinishWindow(); }

    UI ui;
    int armyId = 0;
};

class WorldMapGotoWindow : public WindowBase {
public:
    Handle<InputField> _inputX;
    Handle<InputField> _inputY;

    void Show(int x, int y);
    // A whole number of 0 to 511; 0 for anything else.
    static int Confine(std::string_view text);
    void OnChange_PosX(std::string text);
    void OnChange_PosY(std::string text);
    void OnClick_OK();
    void OnClick_Cancel() { FinishWindow(); }

protected:
    void OnAwake() override;
};

// What the map's objects are; all of it is the template's.
class WorldMapResDesWindow : public WindowBase {
public:
    void OnClick_Close() { FinishWindow(); }
};

}  // namespace r47
