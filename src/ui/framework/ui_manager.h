// The stack of open windows, with at most one of each name.
#pragma once

#include "base/signal.h"
#include "ui/framework/window_base.h"

namespace r47 {
namespace signals {

// With the window's name, after each open that changed the stack: the chapters' quick guides of
// windows follow it.
inline constexpr Signal<"windowOpened", std::string> windowOpened;
// With the window's name, as it leaves the stack, for good or into the cache.
inline constexpr Signal<"windowClosed", std::string> windowClosed;

}  // namespace signals

class SceneObjectPool;

// What becomes of the window that was on top.
enum class OldTop { Hide, Keep, Close };

struct OpenFlags {
    // Dims and blocks what lies behind.
    bool loadMaskLayer = true;
    // Under a box that dims, the window hidden stays drawn: only a window that covers the screen
    // takes it out of sight.
    OldTop oldTop = OldTop::Hide;
};

// The flags of most shortcuts: over the window below, which stays in sight.
constexpr OpenFlags PopUp{.oldTop = OldTop::Keep};
constexpr OpenFlags Unmasked{.loadMaskLayer = false, .oldTop = OldTop::Keep};

class UIManager : public Object {
public:
    static UIManager& Instance() { return AppState<UIManager>(); }

    // Makes the canvas root, unless there is one.
    void Init();

    // Gives the window, enabled and on top, for the opener to fill. It is empty when the window's
    // condition refuses or its template is at fault; the stack is then as it was.
    Handle<WindowBase> OpenWindowReturnWin(const std::string& winName, OpenFlags flags = {});

    template <class T>
    Handle<T> OpenWindow(OpenFlags flags = {}) {
        return OpenWindowReturnWin(TypeName(typeid(T)), flags).template As<T>();
    }

    // For opens that data asks for: the texts go to the window's DynamicCall.
    void OpenWindowByStrAndParam(const std::string& windowName, const List<std::string>& list = {},
                                 OpenFlags flags = {});

    // The first condition for a name stays. One that refuses tells the player why itself.
    void RegisterWindowsOpenCondition(std::string_view winName, Callback<bool()> condition);
    bool CheckWindowsCondition(std::string_view winName) const;

    int WindowCount() const { return windowList_.Count(); }
    Handle<WindowBase> FindWindow(std::string_view winName) const;

    template <class T>
    Handle<T> FindWindow() const {
        return FindWindow(TypeName(typeid(T))).template As<T>();
    }

    template <class T>
    void FinishWindow() {
        if (const Handle<T> window = FindWindow<T>()) {
            window->FinishWindow();
        }
    }

    // Finishes the windows above it; empty when it is not open.
    template <class T>
    Handle<T> BackToWindow() {
        return BackToWindow(TypeName(typeid(T))).template As<T>();
    }

    // Empties the stack without any window's FinishWindow.
    void FinishAllWindow();
    void ClearAllCachedWindow();

    // Pops the finished windows and gives the top one; OnBackPressed also brings that back to life.
    Handle<WindowBase> ReturnPeekWin();
    void OnBackPressed();

private:
    Handle<WindowBase> BackToWindow(const std::string& winName);
    Handle<WindowBase> LoadWinBase(const std::string& name);
    void AddWindow(const Handle<WindowBase>& window);
    void HandleTopWindow(const Handle<WindowBase>& top, OldTop fate);
    void ShowWhatIsInSight();
    void LoadMaskLayer(const Handle<WindowBase>& window);
    void ResetOrderLayer();
    void ClearDestroyedWindow();
    void Dispose(const Handle<WindowBase>& window);

    // From the bottom up.
    List<Handle<WindowBase>> windowList_;
    Handle<SceneObjectPool> windowsPool_;
    Dict<std::string, Callback<bool()>> winConditions_;
};

}  // namespace r47
