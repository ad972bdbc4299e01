/*
 * Plays the tutorial rows of one kind as a book of pages. SetGrid, reached through ShowPPT, builds
 * the pages and leaves them hidden; PlayPPT then shows them one after another and closes the
 * window, so the grid must be set first. Two flags carry the taps into the running tasks: _next
 * moves one step on, and _clicked leaves the whole book.
 */
#include "game/tutorial/windows/guide_book_window.h"

#include "app/language_manager.h"
#include "bundles/scene_object_pool.h"
#include "config/tables/tutorial.h"
#include "config/tabtoy_loader.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/scene/application.h"
#include "engine/scene/wait.h"
#include "game/tutorial/windows/dialog_parts.h"
#include "game/tutorial/windows/ppt_tutorial_window.h"
#include "ui/utils/icons.h"

namespace r47 {

R47_COMPONENT(GuideBookItem, Component, Fields(img, dialog));
R47_COMPONENT(GuideBookWindow, WindowBase,
              Fields(count, itemTemplate, top, down, left, right, pageText, content),
              Methods(OnNext, OnClick));

void GuideBookItem::ShowData(Ref<PPTTutorialDefine> row) {
    define = std::move(row);
    // Empties the label so that no older caption shows before the typing starts.
    dialog->WordText->SetText("");
    img->SetSprite(UIUtils::GetIconByString(PPTTutorialWindow::GetName(define->img)));
}

Task<> GuideBookItem::ShowText(Callback<bool()> onNext) {
    const std::string caption = define ? LanguageManager::ToLanguage(define->infoId) : "";
    // The typer stops when its check answers false, and the caption then stands whole.
    co_await dialog->Run(caption, {this, [onNext] { return !onNext(); }});
    dialog->WordText->SetText(caption);
}

void GuideBookWindow::OnAwake() {
    WindowBase::OnAwake();
    pool_ = SceneObjectPool::CreateSetActivePool("guideBookPool", node(), true);
}

void GuideBookWindow::ShowPPT(int type) { SetGrid(type); }

void GuideBookWindow::SetGrid(int type) {
    books.Clear();
    List<Ref<PPTTutorialDefine>> rows;
    for (const Ref<PPTTutorialDefine>& row : TabtoyLoader::Config().PPTTutorial) {
        if (row->kind == type) {
            rows.Add(row);
        }
    }
    for (const Handle<Node>& page : pool_->ConstrainAndGetList(itemTemplate, count, rows.Count())) {
        // The page's place among its siblings picks its row, so the books follow the table's
        // order. The range check below guards against siblings beyond the rows.
        const int index = page->SiblingIndex();
        if (const Handle<GuideBookItem> item = page->GetComponent<GuideBookItem>();
            item && index < rows.Count()) {
            item->ShowData(rows[index]);
            books.Add(item);
        }
        page->SetActive(false);
    }
}

Task<> GuideBookWindow::PlayPPT() {
    // Cleared once for the whole run and not for each page, so that leaving passes through every
    // wait that follows. Without pages the loop is passed over and the window closes at once.
    _clicked = false;
    for (int i = 0; i < books.Count(); ++i) {
        pageText->SetText(Format("{0}/{1}", i + 1, books.Count()));
        co_await ShowDialog(books[i]);
        if (_clicked) {
            break;
        }
        // A page may have been destroyed during the wait, so its handle is tested again.
        if (books[i]) {
            books[i]->SetActive(false);
        }
    }
    FinishWindow();
}

Task<> GuideBookWindow::ShowDialog(Handle<GuideBookItem> item) {
    _next = false;
    if (!item) {
        co_return;
    }
    item->SetActive(true);
    co_await item->ShowText({this, [this] { return _next || _clicked; }});
    // The tap that completed the caption is used up here, and a second one turns the page.
    // _clicked is left standing, so leaving skips this wait as well.
    _next = false;
    while (!_next && !_clicked) {
        co_await Wait::NextFrame(this);
    }
}

void GuideBookWindow::SetSize() {
    const Vector2 screen(Screen::Size());
    const Vector2 inner = content->Size();
    // Half of the space beside the content plus 20, kept within limits: a screen 1000 wide with
    // content of 860 gives 70 + 20 = 90.
    const float across = std::clamp((screen.x - inner.x) * 0.5F + 20, 80.0F, 100.0F);
    const float upright = (screen.y - inner.y) * 0.5F + 20;
    left->SetWidth(across);
    right->SetWidth(across);
    // The two bars share one value but have different limits. With 80 left over in height it is
    // 60, so the top gets 60 and the bottom is raised to 124.
    top->SetHeight(std::clamp(upright, 50.0F, 80.0F));
    down->SetHeight(std::clamp(upright, 124.0F, 150.0F));
}

}  // namespace r47
