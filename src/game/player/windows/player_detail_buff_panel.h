// The lord's running buffs, above, and debuffs, below, each with its source and time left.
#pragma once

#include "config/tables/player.h"
#include "core/bindable_property.h"
#include "engine/scene/component.h"
#include "net/wire/player.h"

namespace r47 {

class Label;

// One running buff: its table row and the server's entry, joined by buffId. Show adds only pairs
// whose table row was found.
struct PlayerBuffData {
    Ref<CommonBuffDefine> Def;
    Ref<wire::CommonBuffData> Data;
};

class PlayerDetailBuffItem : public Component {
public:
    Handle<Label> Text1;
    Handle<Label> Text2;
    Handle<Label> ItemName;
    Handle<Node> ItemObj;

    void Show(const PlayerBuffData& data);
    void GetTIme();
    void OnItemUseButtonClicked();

    // Whole seconds left.
    BindableProperty<int> Time;

protected:
    // The time is read again from PlayerManager each frame rather than counted down here.
    void Update() override { GetTIme(); }

private:
    // Empty until the first Show.
    std::optional<PlayerBuffData> data_;
};

class PlayerDetailBuffPanel : public Component {
public:
    // The template for the rows, kept hidden itself.
    Handle<PlayerDetailBuffItem> Mod;
    Handle<Node> MidObj;
    Handle<Node> EmptyObj1;
    Handle<Node> EmptyObj2;

    void Show();

protected:
    void OnEnable() override;

private:
    Handle<PlayerDetailBuffItem> TakeRow();

    // Rows are kept between refreshes; the first used_ of them are in use.
    List<Handle<PlayerDetailBuffItem>> rows_;
    int used_ = 0;
};

}  // namespace r47
