/*
 * Keeps the callback given with the question and hands it the pressed button's answer before the
 * window finishes.
 */
#include "ui/framework/ask_with_img_window.h"

#include "engine/canvas/label.h"

namespace r47 {

R47_COMPONENT(AskWithImgWindow, WindowBase, Fields(askMesTxt), Methods(OnOk, OnNotOk));

void AskWithImgWindow::Show(std::string askMes, Action<bool> onClick) {
    onClick_ = std::move(onClick);
    askMesTxt->SetText(std::move(askMes));
}

void AskWithImgWindow::Answer(bool yes) {
    onClick_(yes);
    FinishWindow();
}

}  // namespace r47
