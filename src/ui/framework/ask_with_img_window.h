// A question of yes or no, asked by a counsellor.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Label;

class AskWithImgWindow : public WindowBase {
public:
    Handle<Label> askMesTxt;

    // Closing it without a button gives no answer.
    void Show(std::string askMes, Action<bool> onClick);

    void OnOk() { Answer(true); }
    void OnNotOk() { Answer(false); }

private:
    void Answer(bool yes);

    Action<bool> onClick_;
};

}  // namespace r47
