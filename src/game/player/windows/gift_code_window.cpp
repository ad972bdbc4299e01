#include "game/player/windows/gift_code_window.h"

#include "engine/widgets/input_field.h"
#include "game/player/gift_codes.h"

namespace r47 {

R47_COMPONENT(GiftCodeWindow, WindowBase, Fields(input), Methods(OnCofirm, OnClose));

void GiftCodeWindow::DoEnable() { input->SetText(""); }

Task<> GiftCodeWindow::OnCofirm() {
    if (isSending_) {
        co_return;
    }
    isSending_ = true;
    const bool accepted = co_await GiftCodes::Redeem(input->Text(), this);
    isSending_ = false;
    if (accepted) {
        input->SetText("");
    }
}

}  // namespace r47
