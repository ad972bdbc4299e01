#include "devtools/drive/pilot.h"
#include "devtools/gallery/gallery.h"
#include "engine/canvas/label.h"
#include "game/common/jumps.h"
#include "game/tutorial/dialog_manager.h"
#include "game/tutorial/windows/dialog_parts.h"
#include "game/tutorial/windows/dialog_window.h"
#include "game/tutorial/windows/guide_book_window.h"
#include "game/tutorial/windows/ppt_tutorial_window.h"
#include "ui/framework/ui_manager.h"

namespace r47 {
namespace {

// A dialogue, tapped on to the line that begins so, typed out.
void PlayTo(int dialogId, std::string_view line) {
    DialogManager::ShowDialog(dialogId, 0, std::nullopt);
    const Handle<DialogWindow> window = UIManager::Instance().FindWindow<DialogWindow>();
    // A line typed out waits for the tap that goes on.
    constexpr int MostLines = 12;
    for (int i = 0; i < MostLines; ++i) {
        Pilot::WaitUntil([&] { return window->ClickSymbol->ActiveSelf(); }, "a line typed out");
        if (window->Typer->WordText->Text().starts_with(line)) {
            return;
        }
        window->OnClickNext();
        Pilot::Step(2);
    }
}

}  // namespace

// The guide welcomes the lord.
R47_GALLERY_IN(City, DialogWindow) { PlayTo(1001, "Welcome to Xinye"); }

// The lord answers, on the right.
R47_GALLERY_IN(City, DialogWindow_Lord) { PlayTo(1001, "Then let us"); }

// A hero not yet known, as a shadow.
R47_GALLERY_IN(City, DialogWindow_Shadow) { PlayTo(1001, "Word has spread"); }

// A hero of the table, in his model.
R47_GALLERY_IN(City, DialogWindow_Hero) { PlayTo(1001, "I, Guan Yunchang"); }

// The last line with its answers, of which one needs items.
R47_GALLERY_IN(City, DialogWindow_Answers) {
    PlayTo(1002, "He will part");
    const Handle<DialogWindow> window = UIManager::Instance().FindWindow<DialogWindow>();
    window->OnClickNext();
    Pilot::WaitUntil([&] { return window->AnswerButtons().Count() == 2; }, "the answers");
    Pilot::Wait(0.5F);
}

// The war map's explanation, on its first page of two pictures.
R47_GALLERY_IN(City, PPTTutorialWindow) { Jumps::Open("ShowPPTTutorial", {.texts = {"2"}}); }

// Its last page, of one picture.
R47_GALLERY_IN(City, PPTTutorialWindow_Last) {
    Jumps::Open("ShowPPTTutorial", {.texts = {"2"}});
    UIManager::Instance().FindWindow<PPTTutorialWindow>()->OnClickRight();
}

// The guide book's first page, its caption typed out.
R47_GALLERY_IN(City, GuideBookWindow) {
    const Handle<GuideBookWindow> book =
        UIManager::Instance().OpenWindow<GuideBookWindow>({.oldTop = OldTop::Keep});
    book->ShowPPT(2);
    book->PlayPPT();
    Pilot::Wait(4);
}

// The word on the war's tasks and its way out to the world map, over the city that it leaves.
R47_GALLERY_IN(City, WarTaskGuide) {
    UIManager::Instance().OpenWindow<WarTaskGuide>({.oldTop = OldTop::Keep});
}

}  // namespace r47
