/*
 * Lets a member's duty in the guild be changed and shows which duty holds which rights.
 * DutyChangeView lists the duties as GangDutyItem cells, keeps the chosen one beside the old one,
 * and after a question sends the change through GangManager. Separately, GangDutyInfoItem is a
 * section that folds: on Start it has GangDutyLines turn two config strings into lines and column
 * names, and on each opening it passes them to GangDutySelectPanel to draw as a table.
 */
#include "game/guild/windows/gang_duty_views.h"

#include "app/language_manager.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/tables/common.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/label.h"
#include "engine/widgets/button.h"
#include "engine/widgets/toggle.h"
#include "game/common/guild/gang_manager.h"
#include "game/guild/windows/gang_member_window.h"
#include "texts/guild.h"
#include "texts/items.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/messages.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(GangDutyItem, UIGridItemBase, Fields(dutyLv, duty), Optional(lockBtn, toggle),
              Methods(UnlockTips));
using DutyChangeViewData = DutyChangeView::TransformData;
R47_RECORD(DutyChangeViewData, Fields(dutyBtn, name, item, itemGrid), Optional(closeBtn));
R47_COMPONENT(DutyChangeView, Component, Fields(data), Methods(ChangeDuty, CloseBtn));
R47_COMPONENT(GangDutySelectItem, UIGridItemBase, Fields(title, selectCount), Optional(bgObj));
R47_COMPONENT(GangDutySelectPanel, Component, Fields(titleGrid, dutyGrid));
using GangDutyInfoItemData = GangDutyInfoItem::TransformData;
R47_RECORD(GangDutyInfoItemData, Fields(select, content), Optional(selectBtn));
R47_COMPONENT(GangDutyInfoItem, Component, Fields(data), Optional(dutyPanel), Methods(OnClick));

namespace {

int GuildLevel() {
    const Ref<wire::SC_GangMain>& main = Manager<GangManager>().mainData;
    // Without guild data the level counts as the highest possible, so no duty shows as locked for
    // lack of that data.
    return main && main->gang ? main->gang->level : std::numeric_limits<int>::max();
}

std::string NameOf(const Ref<GangDutyDefine>& row) {
    return row ? Localized(row->nameId) : std::string();
}

}  // namespace

// A duty cell.

void GangDutyItem::ShowData(const Ref<GangDutyDefine>& shown, Action<bool> onChange) {
    ShowData(shown);
    if (toggle) {
        // Cells are filled again when the view is shown for another member, so the old listener
        // has to go first; otherwise one click would also run the callbacks of earlier fillings.
        toggle->onValueChanged.RemoveAll(this);
        toggle->onValueChanged.Add(this, [onChange](bool on) {
            if (onChange) {
                onChange(on);
            }
        });
    }
    // A guild exactly at openLv has the duty unlocked; a null row is never locked. This overload
    // alone sets the lock, the one with a single argument just writes the texts.
    SetLock(shown && GuildLevel() < shown->openLv);
}

void GangDutyItem::ShowData(const Ref<GangDutyDefine>& shown) {
    dutyDefine = shown;
    dutyLv->SetText(shown ? Localized(Texts::ItemLevel, shown->lv) : std::string());
    duty->SetText(NameOf(shown));
}

void GangDutyItem::SetLock(bool isLock) {
    if (lockBtn) {
        lockBtn->SetActive(isLock);
    }
    if (!toggle) {
        return;
    }
    if (isLock) {
        // Switched off silently, so that locking a cell does not reach the listener as a choice.
        toggle->SetOnWithoutNotify(false);
    }
    toggle->SetInteractable(!isLock);
}

void GangDutyItem::UnlockTips() {
    UIUtils::SimpleTips(Localized(Texts::GangDutyLocked, dutyDefine ? dutyDefine->openLv : 0), 0.6F,
                        1.2F);
}

// The duty change.

void DutyChangeView::Awake() {
    Component::Awake();
    if (data.closeBtn) {
        data.closeBtn->onClick.Add(this, [this] { CloseBtn(); });
    }
}

void DutyChangeView::ShowData(std::int64_t memberId, const std::string& name, int memberDuty) {
    const List<Ref<GangDutyDefine>>& rows = TabtoyLoader::Config().GangDuty;
    id = memberId;
    playerName = name;
    oldDuty = memberDuty;
    // The choice starts at the member's present duty, so pressing the change button without
    // choosing just closes the view. All these fields are set before the grid is filled, since its
    // callback compares against oldDuty.
    currentDuty = memberDuty;
    old = GangManager::DutyRights(memberDuty);
    current = old;
    data.itemGrid->SetCount(rows.Count(),
                            {this, [this, rows](Handle<UIGridItemBase> cell, int index) {
                                 const Handle<GangDutyItem> item = cell.As<GangDutyItem>();
                                 const Ref<GangDutyDefine> row = rows.GetOr(index);
                                 if (!item || !row) {
                                     return;
                                 }
                                 const int rowId = row->id;
                                 if (item->toggle) {
                                     // Marks the present duty without notifying, so filling the
                                     // grid does not call OnSelect. It comes before
                                     // item->ShowData, whose lock may still switch the toggle off.
                                     item->toggle->SetOnWithoutNotify(rowId == oldDuty);
                                 }
                                 item->ShowData(row, {this, [this, rowId](bool on) {
                                                          if (on) {
                                                              OnSelect(rowId);
                                                          }
                                                      }});
                             }});
    // The text contains the player's name, so rich text is off and markup in the name shows as
    // plain characters.
    data.name->SetRichText(false);
    data.name->SetText(Localized(Texts::GangDutyFor, name));
    data.item->ShowData(old);
}

void DutyChangeView::OnSelect(int chosen) {
    currentDuty = chosen;
    // Kept in step with currentDuty; null if the duty has no row, in which case ChangeDuty sends
    // nothing.
    current = GangManager::DutyRights(chosen);
}

void DutyChangeView::ChangeDuty() {
    if (currentDuty == oldDuty) {
        CloseBtn();
        return;
    }
    if (!current) {
        return;
    }
    // Checked again on the button, apart from the locks set when the cells were filled: with
    // openLv 5, a guild of level 4 gets the tip and one of level 5 goes on to the question.
    if (GuildLevel() < current->openLv) {
        UIUtils::SimpleTips(
            Localized(Texts::GangDutyNeedsLevel, current->lv, NameOf(current), current->openLv),
            0.6F, 1.2F);
        return;
    }
    UIUtils::MsgWindowAsk(Localized(Texts::GangDutyAsk, playerName, old ? old->lv : 0, NameOf(old),
                                    current->lv, NameOf(current)),
                          {this, [this] { Duty(); }});
}

// Sends the confirmed change, one request at a time. On failure the view stays open with the
// choice kept; on success it closes and the member window, if there is one, goes back to this
// member.
Task<> DutyChangeView::Duty() {
    if (sending_) {
        co_return;
    }
    sending_ = true;
    // Copied before the wait, because ShowData may put another member into id before the reply
    // arrives.
    const std::int64_t member = id;
    const bool done = co_await Manager<GangManager>().GangSetDuty(member, currentDuty);
    sending_ = false;
    if (!done) {
        co_return;
    }
    UIUtils::SimpleTips(Localized(Texts::GangDutyChanged), 0.6F, 1.2F);
    CloseBtn();
    if (const auto window = UIManager::Instance().FindWindow<GangMemberWindow>()) {
        window->BackToMemberInfo(member);
    }
}

void DutyChangeView::CloseBtn() { node()->SetActive(false); }

// The rights table.

List<GangDutyItemClass> GangDutyLines(std::string_view names, std::string_view dispatch,
                                      List<std::string>* rightNames) {
    // Each part of `dispatch` is one right, written as a text id, a colon and one flag per duty.
    // With names "11|12" and dispatch "21:10|22:11", the first duty gets columns 1 and 2 and the
    // second gets column 2 alone, with a count of 2 for both.
    const List<std::string> rights = Split(dispatch, '|');
    List<GangDutyItemClass> lines;
    for (const std::string& name : Split(names, '|')) {
        lines.Add({.name = Localized(TryParseInt(name).value_or(0)), .count = rights.Count()});
    }
    for (int column = 1; column <= rights.Count(); ++column) {
        const List<std::string> pieces = Split(rights[column - 1], ':');
        if (rightNames) {
            // Appended to whatever the caller's list holds, which is why GangDutyInfoItem clears
            // it first. An id that is no number is looked up as 0.
            rightNames->Add(Localized(TryParseInt(pieces.GetOr(0)).value_or(0)));
        }
        const std::string flags = pieces.GetOr(1);
        // Bounded by both lengths: surplus flags are ignored, and a duty without a flag lacks the
        // right, as it does for any character other than '1'.
        for (int line = 0; line < lines.Count() && line < static_cast<int>(flags.size()); ++line) {
            if (flags[line] == '1') {
                lines[line].dutys.Add(column);
            }
        }
    }
    return lines;
}

void GangDutySelectItem::Show(const GangDutyItemClass& line) {
    title->SetText(line.name);
    selectCount->SetCount(
        line.count, {this, [line](Handle<UIGridItemBase> mark, int index) {
                         // Columns in dutys count from 1 and grid cells from 0, hence the 1 added.
                         // A right that is not held shrinks its mark to nothing while the node
                         // stays active.
                         mark->node()->SetLocalScale(line.dutys.Contains(index + 1) ? 1.0F : 0.0F);
                     }});
}

void GangDutySelectPanel::Show(const List<GangDutyItemClass>& dutyDispatch,
                               const List<std::string>& dutyNames) {
    titleGrid->SetCount(
        dutyNames.Count(),
        {this, [dutyNames](Handle<UIGridItemBase> cell, int i) {
             if (const Handle<Label> label = cell->node()->GetComponentInChildren<Label>()) {
                 label->SetText(dutyNames.GetOr(i));
             }
         }});
    dutyGrid->SetCount(dutyDispatch.Count(),
                       {this, [dutyDispatch](Handle<UIGridItemBase> cell, int i) {
                            const Handle<GangDutySelectItem> line = cell.As<GangDutySelectItem>();
                            if (!line) {
                                return;
                            }
                            if (line->bgObj) {
                                line->bgObj->SetActive(i % 2 == 0);
                            }
                            line->Show(dutyDispatch[i]);
                        }});
}

void GangDutyInfoItem::Start() {
    Component::Start();
    // Set to closed because the OnClick at the end of Start flips it, so the section begins open
    // with its table already drawn.
    close = true;
    if (dutyPanel) {
        // The strings are parsed once here; later openings draw from the stored lines. Without a
        // panel there is no table, and the section only folds its content.
        const Ref<GlobalConfigDefine> config = TabtoyLoader::GlobalConfig();
        dutyNames.Clear();
        dutys = GangDutyLines(config->gangDutyName, config->gangDutyDispatch, &dutyNames);
    }
    OnClick();
}

void GangDutyInfoItem::OnClick() {
    close = !close;
    data.select->Show(close ? 1 : 2);
    // Drawn on each opening, before the content is switched on; closing leaves the table as it is.
    if (!close && dutyPanel) {
        dutyPanel->Show(dutys, dutyNames);
    }
    data.content->SetActive(!close);
}

}  // namespace r47
