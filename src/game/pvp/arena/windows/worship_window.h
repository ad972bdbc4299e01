// Worship of the arena's first places: a row for each worshippable player with how often he has
// been worshipped, and a mail that goes with a worship, its title and words prefilled.
#pragma once

#include "game/pvp/arena/pvp_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class ButtonEffect;
class Image;
class InputField;
class Label;

class WorshipListItem : public BaseListViewItem {
public:
    Handle<Label> name;
    Handle<Label> level;
    Handle<Label> power;
    Handle<Label> count;
    Handle<Label> rank;
    Handle<Image> rankImage;
    Handle<Image> icon;
    Handle<ButtonEffect> mobaiBtn;

    void SetData(const Any& entry, Handle<ListView> listView) override;
    void OnClick_MoBai();

    WorshipRow data;

private:
    void UpdateInfo();
};

class WorshipWindow : public WindowBase {
public:
    Handle<UGUIListView> showList;
    Handle<Node> mailWindow;
    Handle<InputField> inputTitle;
    Handle<InputField> inputContent;

    void InitWindow(Ref<wire::SC_GetMobaiPanel> shown);
    void OpenMailWindow();
    void CloseMailWindow();

    void OnClick_Close() { FinishWindow(); }
    Task<> OnClick_SendMoBaiMail();
    void OnClick_CancelMoBai() { CloseMailWindow(); }

    Ref<wire::SC_GetMobaiPanel> data;

protected:
    void DoEnable() override;

private:
    void UpdateShowList();
};

// The badge of the first five places; none for the others.
std::string_view WorshipBadge(int rank);
// The rows of a list: places from 1, each usable while worships are left.
List<WorshipRow> WorshipRows(const wire::SC_GetMobaiPanel& panel);

}  // namespace r47
