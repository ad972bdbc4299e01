// A convoy met on the map: its owner and his guild, where it is heading, how long it still travels,
// how often it has been fought, and what it carries. It closes by itself when the convoy arrives.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "net/wire/escort.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class Timer;

class EscortInfoWindow : public WindowBase {
public:
    Handle<Image> icon;
    Handle<Label> name;
    Handle<Label> gangName;
    Handle<Label> targetPos;
    Handle<Label> time;
    Handle<Label> num;
    // One image and one amount a slot; each image stands in its slot, shown or hidden whole.
    List<Handle<Image>> resImage;
    List<Handle<Label>> resValue;

    // Seconds until the convoy arrives, as the last tick showed them.
    int remaining = 0;

    // Opens it on the server's answer about a convoy.
    static void Open(const Ref<wire::SC_SeeCar>& data);

    // A personal convoy when both forms are there; nothing for neither.
    void Init(const Ref<wire::SC_SeeCar>& data);
    void OnClick_Close() { FinishWindow(); }

protected:
    void DoDisable() override;

private:
    void Fill(const wire::CarBaseInfo& base, const List<IntPair>& load);
    void Tick();

    Handle<Timer> timer_;
};

}  // namespace r47
