/*
 * Shows the guild's applications on one tab and its join settings on the other. Applications go
 * from GangManager's list through GangApplyView to the recycling list; a row's button passes the
 * decision back up to the list, which sends it and drops the row on success. The settings page is
 * filled after a request for the current limits, and saving goes through that same manager call
 * with real values. Manager events refresh the applications and close the window when the player's
 * duty no longer allows it.
 */
#include "game/guild/windows/gang_apply_window.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/input_field.h"
#include "game/common/guild/gang_manager.h"
#include "texts/guild.h"
#include "texts/items.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/tips.h"

namespace r47 {

using GangApplyListItemData = GangApplyListItem::TransformData;
R47_RECORD(GangApplyListItemData, Fields(name, power, buildLv));
R47_COMPONENT(GangApplyListItem, ListRow, Fields(data), Methods(AgreeBtn, RefuseBtn));
R47_COMPONENT(GangApplyListView, RecyclingList);
using GangApplySettingViewData = GangApplySettingView::TransformData;
R47_RECORD(GangApplySettingViewData,
           Fields(toggleGroup, power, level, content, powerSelect, levelSelect));
R47_COMPONENT(GangApplySettingView, Component, Fields(data), Methods(Save));
using GangApplyViewData = GangApplyView::TransformData;
R47_RECORD(GangApplyViewData,
           Fields(oneKeyBtn, toggleGroup, view, settingView, ListView, SettingView, noWarning));
R47_COMPONENT(GangApplyView, WindowBase, Fields(data), Methods(OneKeyRefuse, Hide));

namespace {

// The decision codes that the rows hand to GangManager::ApplyOper.
constexpr int Accept = 2;
constexpr int Refuse = 1;
constexpr int NoticeLimit = 20;

void Tip(const std::string& text) { UIUtils::SimpleTips(text, 0.6F, 1.2F); }

// One to nine decimal digits.
bool IsEntry(const std::string& value) {
    // Nine digits at most keep the value within a 32-bit int: 999999999 fits, while ten digits
    // could overflow. A minus sign is not a digit, so negative numbers fail too.
    return !value.empty() && value.size() <= 9 &&
           std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One to twenty 16-bit units on one line.
bool IsNotice(const std::string& value) {
    const int length = Utf8::Utf16Units(value);
    return length >= 1 && length <= NoticeLimit && value.find('\n') == std::string::npos;
}

}  // namespace

// A row.

void GangApplyListItem::SetData(const Ref<wire::GangApplyList>& shown, int) {
    node()->SetActive(shown != nullptr);
    if (!shown) {
        return;
    }
    gangData = shown;
    // Rich text is turned off before the name is set, so markup in a player's name appears as
    // plain characters.
    data.name->SetRichText(false);
    data.name->SetText(shown->name);
    data.power->SetText(ToString(shown->power));
    data.buildLv->SetText(Localized(Texts::ItemLevel, shown->level));
}

void GangApplyListItem::AgreeBtn() {
    if (gangData && ApplyOper) {
        ApplyOper(gangData->playerId, Accept);
    }
}

void GangApplyListItem::RefuseBtn() {
    if (gangData && ApplyOper) {
        ApplyOper(gangData->playerId, Refuse);
    }
}

// The data is replaced before the count is set, because SetItemData reads the rows' contents from
// datas.
void GangApplyListView::ShowData(List<Ref<wire::GangApplyList>> shown) {
    datas = std::move(shown);
    SetCount(datas.Count(), false);
}

void GangApplyListView::SetItemData(Handle<ListRow> row, int index) {
    if (const Handle<GangApplyListItem> item =
            row->node()->GetComponentInChildren<GangApplyListItem>()) {
        // Rows are reused for different applications, so the action and the data are given anew at
        // each fill.
        item->ApplyOper = {this, [this](std::int64_t id, int oper) { ApplyOper(id, oper); }};
        item->SetData(datas.GetOr(index), index);
    }
}

Task<> GangApplyListView::ApplyOper(std::int64_t id, int oper) {
    // A decision on its way is not sent again.
    if (!sending_.Add(id)) {
        co_return;
    }
    const bool done = co_await Manager<GangManager>().ApplyOper(id, oper);
    // Taken out on failure as well, so a refused or lost decision can be tried again.
    sending_.Remove(id);
    if (!done) {
        co_return;
    }
    // The place is looked up by id only after the wait, since the list may have been replaced
    // meanwhile. If the application is already gone, nothing is removed.
    const int at = datas.FindIndex(
        [id](const auto& application) { return application && application->playerId == id; });
    if (at >= 0) {
        datas.RemoveAt(at);
    }
    // Passes a copy, which ShowData moves back into datas while refreshing the row count.
    ShowData(datas);
}

// The settings.

void GangApplySettingView::Awake() {
    Component::Awake();
    data.toggleGroup->OnSelect.Add(this, [this](const std::string& str) { OnSelect(str); });
    data.level->onValueChanged.Add(this, [this](const std::string& value) { LevelChanged(value); });
    data.power->onValueChanged.Add(this, [this](const std::string& value) { PowerChanged(value); });
    data.content->onValueChanged.Add(this,
                                     [this](const std::string& value) { ContentChanged(value); });
}

void GangApplySettingView::ShowData(const Ref<wire::SC_GangJoinLimit>& shown) {
    if (!shown) {
        return;
    }
    gangData = shown;
    // Holds just the automatic acceptance choice; power, level and notice are read from their
    // fields at saving.
    newData = Share(wire::SC_GangJoinLimit{.autoJion = shown->autoJion});
    data.power->SetText(ToString(shown->power));
    data.level->SetText(ToString(shown->level));
    data.content->SetText(shown->noticeSide);
    // The value 1 selects the first toggle, any other value the second.
    data.toggleGroup->Select(shown->autoJion == 1 ? 0 : 1);
    // Comes after the texts are set, so that a mark set by a change handler on the way does not
    // stay.
    data.powerSelect->Show(0);
    data.levelSelect->Show(0);
    if (data.content->placeholder) {
        data.content->placeholder->SetText(Localized(Texts::GangCreateNoticeHint, NoticeLimit));
    }
}

void GangApplySettingView::LevelChanged(const std::string& value) {
    if (value.empty()) {
        // An emptied field turns into "0", so a save finds a number there.
        data.level->SetText("0");
        return;
    }
    // Mark 1 means a usable entry and 2 a bad one: "25" gives 1, while "-5" or a ten-digit number
    // gives 2. The mark does not block saving, which makes its own checks.
    data.levelSelect->Show(IsEntry(value) ? 1 : 2);
}

void GangApplySettingView::PowerChanged(const std::string& value) {
    if (value.empty()) {
        data.power->SetText("0");
        return;
    }
    data.powerSelect->Show(IsEntry(value) ? 1 : 2);
}

void GangApplySettingView::ContentChanged(const std::string& value) {
    if (value.empty()) {
        Tip(Localized(Texts::GangApplyNoNotice));
    } else if (!IsNotice(value)) {
        Tip(Localized(Texts::GangApplyBadNotice));
    }
}

void GangApplySettingView::OnSelect(const std::string& str) {
    newData->autoJion = TryParseInt(str).value_or(1);
}

void GangApplySettingView::ApplySetting() {
    // The rules are tried in order and only the first broken one gives a tip. Both numbers are
    // known to exist before either is dereferenced. "-5" does parse, so it gets the tip for
    // negative values rather than the one for text that is no number.
    const std::optional<int> power = TryParseInt(data.power->Text());
    const std::optional<int> level = TryParseInt(data.level->Text());
    const std::string& notice = data.content->Text();
    if (!power) {
        Tip(Localized(Texts::GangApplyPowerNotNumber));
    } else if (!level) {
        Tip(Localized(Texts::GangApplyLevelNotNumber));
    } else if (*power < 0) {
        Tip(Localized(Texts::GangApplyPowerNegative));
    } else if (*level < 0) {
        Tip(Localized(Texts::GangApplyLevelNegative));
    } else if (notice.empty()) {
        Tip(Localized(Texts::GangApplyEmptyNotice));
    } else if (Utf8::Utf16Units(notice) > NoticeLimit) {
        Tip(Localized(Texts::GangApplyLongNotice, NoticeLimit));
    } else {
        ApplySetting(*power, *level);
    }
}

Task<> GangApplySettingView::ApplySetting(int power, int level) {
    if (saving_) {
        co_return;
    }
    saving_ = true;
    // Level goes before power here, the reverse of this method's own parameters. Both are ints, so
    // swapping them would still compile.
    const bool done = co_await Manager<GangManager>().GetJoinLimit(level, power, newData->autoJion,
                                                                   data.content->Text());
    saving_ = false;
    // A failed save leaves the fields as typed, ready for another try; a success redraws them from
    // the manager's limits.
    if (!done) {
        Tip(Localized(Texts::GangApplySaveFailed));
        co_return;
    }
    ShowData(Manager<GangManager>().joinLimit);
}

// The window.

void GangApplyView::DoOnEnable() {
    if (const Handle<GangManager> gang = FindManager<GangManager>()) {
        Listen(gang->OnApplyListChange, &GangApplyView::UpdateList);
        Listen(gang->OnGangActiveInfoChange, &GangApplyView::OnDutyChange);
    }
    // ShowData does no more than select the first toggle, and the content follows through this
    // handler, so the window must be enabled before ShowData is called.
    data.toggleGroup->OnSelect.Add(WhileEnabled(),
                                   [this](const std::string& str) { OnSelect(str); });
}

void GangApplyView::ShowData() { data.toggleGroup->Select(0); }

void GangApplyView::OnSelect(const std::string& str) {
    currentSelect = TryParseInt(str).value_or(1);
    if (currentSelect == 1) {
        ShowApplyLists();
        return;
    }
    // Not awaited: the warning is hidden without waiting for the answer, while the panels switch
    // only once the limits have arrived.
    ShowSettingView();
    data.noWarning->SetActive(false);
}

void GangApplyView::ShowApplyLists() {
    EnableListView(true);
    const List<Ref<wire::GangApplyList>> applications = Manager<GangManager>().applyList.Values();
    data.noWarning->SetActive(applications.IsEmpty());
    // Refusing all is offered only when there is at least one application.
    data.oneKeyBtn->node()->SetActive(!applications.IsEmpty());
    SetLists(applications);
}

Task<> GangApplyView::ShowSettingView() {
    // A level of -1 marks this as a request to load. The save cannot send it by accident, because
    // it turns negative levels away.
    if (!co_await Manager<GangManager>().GetJoinLimit(-1, 0, 0, "")) {
        Tip(Localized(Texts::GangApplyLoadFailed));
        co_return;
    }
    EnableListView(false);
    data.settingView->ShowData(Manager<GangManager>().joinLimit);
}

void GangApplyView::EnableListView(bool enable) {
    data.ListView->SetActive(enable);
    data.SettingView->SetActive(!enable);
}

void GangApplyView::SetLists(List<Ref<wire::GangApplyList>> datas) {
    data.view->ShowData(std::move(datas));
}

Task<> GangApplyView::OneKeyRefuse() {
    if (co_await Manager<GangManager>().OneKetRefuse()) {
        ShowApplyLists();
    }
}

void GangApplyView::UpdateList() {
    // ShowApplyLists switches to the list panel, so without this test a new application would pull
    // the player off the settings.
    if (currentSelect == 1) {
        ShowApplyLists();
    }
}

void GangApplyView::OnDutyChange() {
    const Ref<wire::SC_GangActiveInfo>& active = Manager<GangManager>().activeInfo;
    if (!active) {
        FinishWindow();
        return;
    }
    const Ref<GangDutyDefine> row = GangManager::DutyRights(active->duty);
    // A join right of 0 closes the window. A duty without a row leaves it open, whereas missing
    // guild info closes it above.
    if (row && row->join == 0) {
        FinishWindow();
    }
}

}  // namespace r47
