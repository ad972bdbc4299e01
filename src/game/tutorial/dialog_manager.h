// Plays the story dialogues that the other features ask for: it reads the row of the Dialog table,
// opens the dialogue window over what is shown and gives back the answer chosen.
#pragma once

#include "app/base_manager.h"

namespace r47 {

class DialogManager final : public BaseManager {
public:
    void OnGameDocInit() override;

    // The answer's index among the row's answers, or nothing. A row that no table has, or a script
    // at fault, throws before anything is shown.
    static Task<std::optional<int>> ShowDialog(int dialogId, float autoCloseTime,
                                               std::optional<List<std::string>> dynamicArgs);
    // Ends the dialogue shown, if the window is open.
    static void CancelDialog();
    // The lord's form of address in a script's "[nick]".
    static std::string FormOfAddress();
};

}  // namespace r47
