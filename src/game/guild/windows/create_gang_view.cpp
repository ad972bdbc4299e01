/*
 * Runs the form that founds a guild. Typing only updates marks and tips; the required fields are
 * checked in Create, which sends the request through GangManager. The new guild is not taken from
 * that request's result: the manager's main data changes, and JoinWindow answers the change by
 * opening the guild window. The flag takes its own path, from flagData to the editor window and
 * back through SetFlag.
 */
#include "game/guild/windows/create_gang_view.h"

#include "app/language_manager.h"
#include "base/strings.h"
#include "catalog/ac_ui.h"
#include "config/table_lookups.h"
#include "config/tables/common.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/render/sprite.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/common/guild/force_flag.h"
#include "game/common/guild/gang_manager.h"
#include "game/guild/windows/editor_flag_window.h"
#include "game/guild/windows/gang_window.h"
#include "texts/guild.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/tips.h"

namespace r47 {

using CreateGangViewData = CreateGangView::TransformData;
R47_RECORD(CreateGangViewData,
           Fields(editBtn, createBtn, costTxt, costIcon, nameInput, contentInput, shortNameInput,
                  nameSelect, shortNameSelect, flag));
R47_COMPONENT(CreateGangView, Component, Fields(data), Methods(EditBtn, CreateBtn));

namespace {

// Counted in 16-bit units, and shared by the hint in the empty field and the tips.
constexpr int NoticeLimit = 20;
// A name of this many 16-bit units or more is marked as too long.
constexpr int LongName = 8;

}  // namespace

void CreateGangView::Awake() {
    Component::Awake();
    AddListener();
}

void CreateGangView::OnDestroy() {
    RemoveListener();
    Component::OnDestroy();
}

// Each handler is added under this object as its owner, which is the key RemoveListener uses to
// take them off again. They last from Awake to OnDestroy, so disabling the page does not drop
// them.
void CreateGangView::AddListener() {
    data.nameInput->onValueChanged.Add(this,
                                       [this](const std::string& text) { OnNameChanged(text); });
    data.contentInput->onValueChanged.Add(
        this, [this](const std::string& text) { OnContentChanged(text); });
    data.shortNameInput->onValueChanged.Add(
        this, [this](const std::string& text) { OnShortNameChanged(text); });
}

void CreateGangView::RemoveListener() {
    data.nameInput->onValueChanged.RemoveAll(this);
    data.contentInput->onValueChanged.RemoveAll(this);
    data.shortNameInput->onValueChanged.RemoveAll(this);
}

void CreateGangView::Start() {
    Component::Start();
    ResetInput();
    SetFlag(flagData);
    SetCost();
}

void CreateGangView::OnEnable() {
    Component::OnEnable();
    // Text typed earlier is cleared each time the page is enabled, while flagData is left alone,
    // so a chosen flag survives.
    ResetInput();
    // Lets a page that is enabled again send a creation, whatever became of an earlier request.
    creating_ = false;
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnGangMainDataChange, &CreateGangView::JoinWindow);
    }
}

void CreateGangView::ResetInput() {
    data.nameInput->SetText("");
    data.contentInput->SetText("");
    data.shortNameInput->SetText("");
    if (data.contentInput->placeholder) {
        data.contentInput->placeholder->SetText(
            Localized(Texts::GangCreateNoticeHint, NoticeLimit));
    }
    data.nameSelect->Show(0);
    data.shortNameSelect->Show(0);
}

// A null flag keeps the one already shown, so flagData stays usable for Create.
void CreateGangView::SetFlag(Ref<wire::FlagData> chosen) {
    if (!chosen) {
        return;
    }
    flagData = std::move(chosen);
    data.flag->ShowFlag(flagData);
}

void CreateGangView::SetCost() {
    // The setting has the form item:amount. For example, "1001:50" looks up item 1001 for the icon
    // and shows "50" as the cost. An item part that is not a number becomes 0, and an item without
    // a row leaves the icon as it was.
    const List<std::string> cost = Split(TabtoyLoader::GlobalConfig()->createGang, ':');
    const int item = TryParseInt(cost.GetOr(0)).value_or(0);
    if (const Ref<ItemDefine> row = TabtoyLoaderExtension::ToItemDefine.Find(item)) {
        data.costIcon->SetSprite(AC_UI::GetAssetFromUI<Sprite>(row->iconName));
    }
    data.costTxt->SetText(cost.GetOr(1));
}

void CreateGangView::OnNameChanged(const std::string& text) {
    // No text shows choice 0, one to seven units show 1, and eight or more show 2. A character
    // outside the basic plane takes two units, so four emoji of that kind already count as eight.
    const int length = Utf8::Utf16Units(text);
    data.nameSelect->Show(length >= LongName ? 2 : (length > 0 ? 1 : 0));
}

void CreateGangView::OnContentChanged(const std::string& text) {
    // Exactly 20 units pass without a tip; the text itself is not cut.
    if (Utf8::Utf16Units(text) > NoticeLimit) {
        UIUtils::SimpleTips(Localized(Texts::GangCreateLongNotice, NoticeLimit));
    }
}

void CreateGangView::OnShortNameChanged(const std::string& text) {
    data.shortNameSelect->Show(Utf8::Utf16Units(text) == 1 ? 1 : 0);
}

void CreateGangView::EditBtn() {
    if (const auto window = UIManager::Instance().OpenWindow<EditorFlagWindow>(PopUp)) {
        window->Show(flagData, {this, [this](Ref<wire::FlagData> chosen) { SetFlag(chosen); }});
    }
}

Task<> CreateGangView::Create() {
    // The texts are copied before the wait, so later typing cannot change what is being sent.
    const std::string name = data.nameInput->Text();
    const std::string shortName = data.shortNameInput->Text();
    const std::string notice = data.contentInput->Text();
    if (name.empty()) {
        UIUtils::SimpleTips(Localized(Texts::GangCreateNoName));
        co_return;
    }
    if (shortName.empty()) {
        UIUtils::SimpleTips(Localized(Texts::GangCreateNoShortName));
        co_return;
    }
    if (notice.empty()) {
        UIUtils::SimpleTips(Localized(Texts::GangCreateNoNotice, NoticeLimit));
        co_return;
    }
    // Tested after the fields, so an incomplete form still gets its tip while a creation is on its
    // way.
    if (creating_) {
        co_return;
    }
    creating_ = true;
    // A success shows as the new guild's main data, which the server pushes first.
    co_await Manager<GangManager>().CreateGang(flagData, name, shortName, notice);
    creating_ = false;
}

// Runs on each change of the main data, not just after a creation, so data without a guild or with
// an id of 0 or less is ignored.
void CreateGangView::JoinWindow() {
    const Ref<wire::SC_GangMain> main = Manager<GangManager>().mainData;
    if (!main || !main->gang || main->gang->gangId <= 0) {
        return;
    }
    if (const auto window = UIManager::Instance().OpenWindow<GangWindow>(
            {.loadMaskLayer = true, .oldTop = OldTop::Close})) {
        window->ShowMainView(main);
    }
}

}  // namespace r47
