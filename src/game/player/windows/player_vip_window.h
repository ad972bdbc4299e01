// The lord's VIP level and points over a pager of every level: its privileges, its free daily box
// and its box for sale.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/player.h"
#include "ui/framework/window_base.h"
#include "ui/lists/paged_list.h"

namespace r47 {

class AudioSource;

class Button;
class Image;
class Label;
class Slider;
class ScrollView;
class VipDetailShow;

namespace wire {
struct SC_VipInfo;
}

struct VipConfigData {
    int Index = 0;
    Ref<VipDefine> VipDefine;
    List<IntPair> Privs;
    List<IntPair> FreeBoxItems;
    List<IntPair> NotFreeBoxItems;
};

// The names of the privileges; "_" in a name stands for its value.
struct VipBuffsConfig {
    struct Config {
        int Id = 0;
        std::string BuffName;
        int IsNew = 0;
    };

    List<Config> Configs;
};

class PlayerVipWindow : public WindowBase, public IHListViewListener {
public:
    Handle<Slider> _vipSlider;
    Handle<Label> _vipPointText;
    Handle<Label> _nextDayLoginPoint;
    Handle<Label> _loginDays;
    Handle<Label> _vipLevelTextTop;
    Handle<Button> _morePointButton;
    Handle<Button> _helpButton;
    Handle<Node> _prevVipShowButtn;
    Handle<Node> _nextVipShowButtn;
    Handle<Image> _vipIcon;
    // One page for each row of the VIP table.
    Handle<PagedList> pager;
    Handle<Node> LeftRedPoint;
    Handle<Node> RightRedPoint;

    Dict<int, VipConfigData> VipConfigDatas;
    int ThisViewVipLevel = -1;

    // Does nothing: the window fills itself when it is shown.
    void Show() {}
    Ref<wire::SC_VipInfo> VipInfo() const;
    const VipBuffsConfig& GetVipBuffsConfig();
    Task<> Refresh();

    void OnIndexChange(int oldIndex, int newIndex) override;
    void OnBox1Clicked(int level);
    void OnBox2Clicked(int level);
    Task<> OnBox1ItemGetClicked(int level);
    Task<> OnBox2ItemGetClicked(int level);
    void OnClose() { FinishWindow(); }
    void OnPrev();
    void OnNext();

    int PageCount() const;

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    void OnVipDataRefresh(const Ref<wire::SC_VipInfo>& info);
    void OpenMorePoints();
    void OpenHelp();
    void ShowGain(const List<IntPair>& items, int heroId);

    // A showcase hero's voice, stopped when the next one starts and when the window goes.
    void PlayShowVoice(const std::string& heroId);

    std::optional<VipBuffsConfig> vipBuffsConfig_;
    int thisLevelIndex_ = 0;
    Handle<AudioSource> audio_;
    // The voices it has loaded, which go from the characters' cache with the window.
    List<std::string> voices_;
};

}  // namespace r47
