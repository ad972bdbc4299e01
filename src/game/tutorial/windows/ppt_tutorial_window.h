// An explanation of a game mode as a short slide show: a title, one page at a time with its
// subtitle and up to two pictures with their captions, arrows to turn the pages and a row of dots.
#pragma once

#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class Label;
class PageNodes;

class PPTTutorialWindow : public WindowBase {
public:
    struct TutorialObj {
        struct Page {
            struct Item {
                std::string Img;
                std::string Info;
            };
            std::string SubTitle;
            List<Item> Items;
        };
        int Kind = 0;
        std::string Title;
        List<Page> Pages;
    };

    // The rows of the kind, page by page from 0; pages after a gap are never shown.
    static TutorialObj ParsePPTCofig(int kindId);
    // The player's language's picture of that name, when the catalogue has one.
    static std::string GetName(const std::string& imageName);

    void Display(int kindId);
    void ShowPage(int pageIndex);
    void OnClickRight();
    void OnClickLeft();
    int CurrentPage() const { return _curPageIndex; }
    const TutorialObj& Tutorial() const { return _tutorialObj; }

    Handle<Label> Title;
    Handle<Label> SubTitle;
    Handle<Image> StepImgLeft;
    Handle<Image> StepImgRight;
    Handle<Label> InfoLeft;
    Handle<Label> InfoRight;
    Handle<Node> leftObj;
    Handle<Node> rightObj;
    Handle<Node> LeftArrow;
    Handle<Node> RightArrow;
    Handle<PageNodes> PageNodes;

private:
    void ShowItem(const TutorialObj::Page::Item* item, const Handle<Label>& info,
                  const Handle<Image>& image);

    int _curPageIndex = 0;
    TutorialObj _tutorialObj;
};

// A word on the war's tasks, whose one button takes the lord out onto the world map.
class WarTaskGuide : public WindowBase {
public:
    void OnNext();
};

}  // namespace r47
