// The window in which one war chapter is played on its board. It only sequences: it prepares the
// chapter, builds the board's pieces stage by stage behind a cover, hands over to the round banner
// and the playback, and closes when the server ends the chapter.
#pragma once

#include "config/tables/warboard.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Label;
class RawImage;
class WarTerrainToggleGroup;

namespace wire {
struct SC_GodsWarEnd;
}

class WarMapWindow : public WindowBase {
public:
    Handle<RawImage> MapRawImage;
    Handle<WarTerrainToggleGroup> group;
    Handle<Node> loadImage;
    Handle<Label> loadingTxt;
    // The land and everything on it, in the middle of the scrolled content, which is never smaller
    // than the view: a board narrower or lower than the screen stands in its middle.
    Handle<Node> boardArea;
    // Shown when the help's slides can be opened.
    Handle<Node> helpButton;
    // The end of the chapter has been taken in.
    bool isClose = false;

    // Opens the board of a chapter, as a join or a reconnect does: prepared at once, built over
    // the next frames.
    static Task<> OpenChapter(int chapterId, bool reconnect);

    void InitData(int mapId);
    Task<> OpenMap(int mapId, bool reconnet);
    static bool IsFirstEnter(const GodsWarDefine& define);
    // Asks, then quits. Once the server has refused the quit of this board twice, the board goes
    // without it.
    void CloseBtn();
    // The back key closes the reports when they are shown, and otherwise leaves the board as the
    // close button does: after the question, by a quit. Once the server has refused a quit, or
    // accepted one whose end has not come, it takes the board away at once: a board that the
    // server does not run can be quit by nothing, one that it still runs is offered again at the
    // next sign-in, and one that it has let go of waits for nothing more.
    void CloseByBackKey() override;
    void HelpBtn();
    // Shows or hides the chapter's reports.
    void ToggleReports();
    void OnEnd(const Ref<wire::SC_GodsWarEnd>& data);

    // False for a map that the map file lacks.
    bool InitCurrentMap(const GodsWarDefine& define);
    void InitTemplates();
    void AddSeverDataToMap();
    void SetWarInfo();
    Task<> CreateMap();
    Task<> LoadMapBG(std::string name);
    Task<> CreateFog();
    void UpdateFog();
    void CreateTerrain();
    void CreateObstructAndTree();
    void CreateCamp();
    void CreateCharator();
    void CentreOnOwnArmy();
    void CreateBuff();
    void SetBtnState();
    void SetLoading(Action<> OnComplete);
    Task<> QuitMap();

protected:
    void OnAwake() override;
    void DoEnable() override;
    void DoDisable() override;
    void LateUpdate() override;

private:
    void FitBoardToView();
    // Hands the board's registry the managers of this window's template.
    void BindBoard();
    // Gives back what an earlier chapter left on this window.
    void ClearEarlierChapter();
    Task<> EndTask(Ref<wire::SC_GodsWarEnd> data);
    // Closes the board without the server, dropping what the client holds of it.
    void LeaveWithoutQuit();
    // The question whether to leave, still open as the board goes, goes with it: it would come
    // back over the windows beneath, asking about a board that is no more.
    void DropQuitQuestion();

    // A quit is on its way or has been accepted: the close button sends no other.
    bool quitting_ = false;
    // The server accepted the quit of this board, whose end has not come yet.
    bool quitAccepted_ = false;
    // The server refused the last quit of this board.
    bool quitRefused_ = false;
};

}  // namespace r47
