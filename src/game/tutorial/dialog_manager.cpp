/*
 * Runs a story dialogue from request to answer. OnGameDocInit offers ShowDialog and CancelDialog
 * to other features through the facts; ShowDialog builds a task from the table row, hands it to
 * the dialogue window and sleeps until the window gives a result. CancelDialog ends that wait from
 * outside, through the same window.
 */
#include "game/tutorial/dialog_manager.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/table_lookups.h"
#include "config/tables/player.h"
#include "config/tables/tutorial.h"
#include "game/common/player/player_manager.h"
#include "game/tutorial/windows/dialog_window.h"
#include "texts/tutorial.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/game_facts.h"

namespace r47 {

R47_MANAGER(DialogManager);

void DialogManager::OnGameDocInit() {
    facts::playDialogue.Answer(
        {this, [](int dialogId, float autoCloseTime, List<std::string> dynamicArgs) {
             // The callers that have no arguments give none, and their scripts stand as written.
             std::optional<List<std::string>> args;
             // GetAllDialogItems formats the script even for an empty list, so an empty list has
             // to become nothing here, or braces in a plain script would be read as placeholders.
             if (!dynamicArgs.IsEmpty()) {
                 args = std::move(dynamicArgs);
             }
             return ShowDialog(dialogId, autoCloseTime, std::move(args));
         }});
    facts::cancelDialogue.Answer({this, [] { CancelDialog(); }});
}

std::string DialogManager::FormOfAddress() {
    const Handle<PlayerManager> players = FindManager<PlayerManager>();
    const Ref<wire::PlayerData> data = players ? players->mPlayerData() : nullptr;
    if (!data) {
        return Localized(Texts::AddressLord);
    }
    const Ref<PlayerShowDefine> look = TabtoyLoaderExtension::ToPlayerShowDefine.Find(data->avatar);
    // Only a look that is found and has sex 0 gives the lady's form; an avatar without a row falls
    // back to the lord's.
    return Localized(!look || look->sex != 0 ? Texts::AddressLord : Texts::AddressLady);
}

Task<std::optional<int>> DialogManager::ShowDialog(int dialogId, float autoCloseTime,
                                                   std::optional<List<std::string>> dynamicArgs) {
    // The server names dialogues too, and one that no table has is refused here, once.
    const Ref<DialogDefine> row = TabtoyLoaderExtension::ToDialogDefine.Find(dialogId);
    if (!row) {
        throw KeyError(Format("The Dialog table has no dialogue {0}", dialogId));
    }
    // The script is read before the window opens, so a script that throws leaves no empty window
    // behind.
    auto task = Share(DialogWindow::DialogTask{
        .DialogItems = DialogDefineExtension::GetAllDialogItems(*row, FormOfAddress(), dynamicArgs),
        .Answers = DialogDefineExtension::GetAllAnswers(*row),
        .AutoCloseTime = autoCloseTime});
    const Handle<DialogWindow> window = UIManager::Instance().OpenWindow<DialogWindow>(Unmasked);
    if (!window) {
        throw Error(Format("The dialogue window did not open for dialogue {0}", dialogId));
    }
    const DialogWindow::DialogResult result = co_await window->Display(task);
    // After an Override the window is left open. The handle is tested again because the window can
    // go away during the wait, and one already at End is not finished twice.
    if (result.ResultEnum != DialogWindow::DialogResultEnum::Override && window &&
        window->winStatus != WindowStatus::End) {
        window->FinishWindow();
    }
    // Index 0 is the first answer; a negative one means that none was chosen.
    if (result.AnswerIndex < 0) {
        co_return std::nullopt;
    }
    co_return result.AnswerIndex;
}

void DialogManager::CancelDialog() {
    const Handle<DialogWindow> window = UIManager::Instance().FindWindow<DialogWindow>();
    if (window && window->node()->ActiveSelf()) {
        window->CancelCurrentTask();
    }
}

}  // namespace r47
