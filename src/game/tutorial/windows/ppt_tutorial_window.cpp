/*
 * Shows the tutorial rows of one kind as slides with up to two pictures side by side, and closes a
 * small guide on the way to the world map. A jump opens the slide window and calls Display, which
 * gathers the rows into pages and shows the first. The arrow handlers then move through those
 * pages by _curPageIndex, and ShowPage redraws everything that depends on the page.
 */
#include "game/tutorial/windows/ppt_tutorial_window.h"

#include "app/language_manager.h"
#include "catalog/ac_ui.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/faces/world.h"
#include "game/common/jumps.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/widgets/display_widgets.h"

namespace r47 {

R47_COMPONENT(PPTTutorialWindow, WindowBase,
              Fields(Title, SubTitle, StepImgLeft, StepImgRight, InfoLeft, InfoRight, leftObj,
                     rightObj, LeftArrow, RightArrow, PageNodes),
              Methods(OnClickRight, OnClickLeft));
R47_COMPONENT(WarTaskGuide, WindowBase, Methods(OnNext));

namespace {

// A text id of 0, or one that the language lacks, is no text.
std::string TextOf(int id) { return id > 0 ? LanguageManager::ToLanguage(id) : std::string(); }

// Opens over what is shown, which stays.
void OpenSlides(int kind) {
    if (const Handle<PPTTutorialWindow> window =
            UIManager::Instance().OpenWindow<PPTTutorialWindow>(
                {.loadMaskLayer = false, .oldTop = OldTop::Keep})) {
        window->Display(kind);
    }
}

// A jump without a usable first argument asks for kind 0.
R47_JUMP("ShowPPTTutorial", [](const JumpArgs& args) { OpenSlides(args.Int(0).value_or(0)); });

}  // namespace

PPTTutorialWindow::TutorialObj PPTTutorialWindow::ParsePPTCofig(int kindId) {
    TutorialObj tutorial{.Kind = kindId};
    List<Ref<PPTTutorialDefine>> rows;
    for (const Ref<PPTTutorialDefine>& row : TabtoyLoader::Config().PPTTutorial) {
        if (row->kind == kindId) {
            rows.Add(row);
        }
    }
    // Pages count up from 0 and end at the first number without a row. Rows on pages 0, 1 and 3
    // therefore make two pages, and those on page 3 are left out.
    for (int page = 0;; ++page) {
        TutorialObj::Page made;
        bool any = false;
        for (const Ref<PPTTutorialDefine>& row : rows) {
            if (row->page != page) {
                continue;
            }
            any = true;
            // The first title that is not empty, in page order, serves all the slides; the
            // subtitle below is chosen the same way but within its own page.
            if (tutorial.Title.empty()) {
                tutorial.Title = TextOf(row->titleId);
            }
            if (made.SubTitle.empty()) {
                made.SubTitle = TextOf(row->subtitleId);
            }
            // Rows of one page keep the table's order, which decides left and right when the page
            // is shown.
            made.Items.Add({.Img = row->img, .Info = TextOf(row->infoId)});
        }
        if (!any) {
            break;
        }
        tutorial.Pages.Add(std::move(made));
    }
    return tutorial;
}

// Prefers the picture made for the current language when the UI catalogue holds it, and otherwise
// returns the name it was given, without checking that one.
std::string PPTTutorialWindow::GetName(const std::string& imageName) {
    const std::string local = LanguageManager::ToLanguageAssetName(imageName);
    if (AC_UI::IsIn_AC_UI(local)) {
        return local;
    }
    Log::Info("{0} Not in ac_ui", local);
    return imageName;
}

void PPTTutorialWindow::Display(int kindId) {
    _tutorialObj = ParsePPTCofig(kindId);
    Title->SetText(_tutorialObj.Title);
    if (!_tutorialObj.Pages.IsEmpty()) {
        ShowPage(0);
    } else {
        // ShowPage ignores an index out of range, so with no pages the parts it would have set are
        // hidden here.
        LeftArrow->SetActive(false);
        RightArrow->SetActive(false);
        leftObj->SetActive(false);
        rightObj->SetActive(false);
    }
}

void PPTTutorialWindow::ShowPage(int pageIndex) {
    const int count = _tutorialObj.Pages.Count();
    // Must come before the index is stored, so that _curPageIndex keeps pointing at a page that
    // exists.
    if (pageIndex < 0 || pageIndex >= count) {
        return;
    }
    _curPageIndex = pageIndex;
    // With three pages, page 0 has only the right arrow, page 1 both and page 2 only the left.
    RightArrow->SetActive(pageIndex < count - 1);
    LeftArrow->SetActive(pageIndex > 0);
    PageNodes->Refresh(pageIndex, count);
    const TutorialObj::Page& page = _tutorialObj.Pages[pageIndex];
    SubTitle->SetText(page.SubTitle);
    leftObj->SetActive(page.Items.Count() >= 1);
    rightObj->SetActive(page.Items.Count() >= 2);
    // The pointers lead into _tutorialObj and are used only during the call. A null one clears its
    // side, so nothing remains from the page before; items after the second are not shown.
    ShowItem(page.Items.Count() >= 1 ? &page.Items[0] : nullptr, InfoLeft, StepImgLeft);
    ShowItem(page.Items.Count() >= 2 ? &page.Items[1] : nullptr, InfoRight, StepImgRight);
}

void PPTTutorialWindow::ShowItem(const TutorialObj::Page::Item* item, const Handle<Label>& info,
                                 const Handle<Image>& image) {
    if (!item) {
        info->SetText("");
        image->SetActive(false);
        return;
    }
    info->SetText(item->Info);
    image->SetActive(true);
    image->SetSprite(UIUtils::GetIconByString(GetName(item->Img)));
}

void PPTTutorialWindow::OnClickRight() {
    // Going on from the last page closes the window. With no pages the limit is -1, so an index of
    // 0 closes it too.
    if (_curPageIndex >= _tutorialObj.Pages.Count() - 1) {
        FinishWindow();
    } else {
        ShowPage(_curPageIndex + 1);
    }
}

void PPTTutorialWindow::OnClickLeft() {
    // Going back from the first page closes the window as well.
    if (_curPageIndex <= 0) {
        FinishWindow();
    } else {
        ShowPage(_curPageIndex - 1);
    }
}

void WarTaskGuide::OnNext() {
    // Closed before the way to the map begins; the handler does not await that entry.
    FinishWindow();
    // Already on the map, the way goes back to the city's window instead.
    [[maybe_unused]] const Task<> world = UIUtils::EnterWorldMapAt(-1, -1, true);
}

}  // namespace r47
