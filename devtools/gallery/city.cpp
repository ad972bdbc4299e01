/*
 * Shows the auxiliary tool window filled with sample data: its list of tools, its building tab and
 * its gathering tab. All the entries open it through one helper, which feeds the VIP level first.
 * The tab entries then select their tab by name and only afterwards feed the settings it is to
 * show. The gathering entry also feeds the lord's armies before the window opens, since its
 * settings refer to one of them.
 */
#include "net/wire/city.h"

#include "devtools/gallery/gallery.h"
#include "game/city/windows/auxiliary_tool_window.h"
#include "net/wire/army.h"
#include "net/wire/common.h"
#include "net/wire/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {
namespace {

using wire::AutoConfigType;

using Gallery::Feed;

Handle<AuxiliaryToolWindow> OpenTools() {
    Feed(wire::SC_VipInfo{.vipInfo = Share(wire::VipInfo{.level = 4})});
    const Handle<AuxiliaryToolWindow> window =
        UIManager::Instance().OpenWindow<AuxiliaryToolWindow>();
    window->Show();
    return window;
}

Ref<wire::AutoToolProInfo> Line(AutoConfigType type, int done, int runs, bool open) {
    return Share(wire::AutoToolProInfo{
        .type = static_cast<int>(type), .curTime = done, .totalTime = runs, .open = open ? 1 : 0});
}

}  // namespace

R47_GALLERY_IN(City, AuxiliaryToolWindow) {
    const Handle<AuxiliaryToolWindow> window = OpenTools();
    // Goes directly to the first view on the right, which must be an AuxiliaryToolAll. The three
    // lines cover a tool partly run, 3 of 10, one closed and not begun, and one with its runs used
    // up, 2 of 2.
    window->RightViews[0].As<AuxiliaryToolAll>()->OnMes(
        Share(wire::SC_GetAllAutoToolInfo{.info = {Line(AutoConfigType::Build, 3, 10, true),
                                                   Line(AutoConfigType::Science, 0, 5, false),
                                                   Line(AutoConfigType::Gather, 2, 2, true)}}));
}

R47_GALLERY_IN(City, AuxiliaryToolWindow_Building) {
    const Handle<AuxiliaryToolWindow> window = OpenTools();
    // The tab is found by its shown name, not its position, so this text must equal the tab's name
    // exactly.
    window->LeftToggles->SelectMatch(
        {window, [](const Ref<IToggleListData>& tab) { return tab->Name() == "Building"; }});
    Feed(wire::SC_AutoToolInfo{.buyBuild = Share(wire::BaseAutoToolInfo{.open = 1, .endTime = 0}),
                               .build = Share(wire::BaseAutoToolInfo{
                                   .type = wire::CustomSortType::TimeLow, .totalTime = 8})});
}

R47_GALLERY_IN(City, AuxiliaryToolWindow_Gathering) {
    Feed(wire::SC_ArmyNum{.attNum = 3});
    Feed(wire::SC_ArmyInfo{.armyAll = {Share(wire::ArmyInfoOne{
                               .teamId = 1,
                               .armyInfo = {Share(wire::GroupInfo{
                                   .pos = 1, .heroId = 1001, .soldId = 101, .soldNum = 800})}})}});
    const Handle<AuxiliaryToolWindow> window = OpenTools();
    window->LeftToggles->SelectMatch(
        {window, [](const Ref<IToggleListData>& tab) { return tab->Name() == "Gathering"; }});
    // The armyId of 1 names the team fed above with teamId 1; the two must stay the same.
    Feed(wire::SC_AutoToolInfo{
        .gather = Share(wire::GatherAutoToolInfo{
            .info = {Share(wire::GatherAutoConf{
                .armyId = 1, .resType = 14, .resLevel = 3, .autoTime = 5})}})});
}

}  // namespace r47
