// Small components that windows place on their templates to show things.
#pragma once

#include "engine/scene/component.h"

namespace r47 {

class Button;
class Image;
class Label;
class RawImage;
class SceneObjectPool;
class Texture;
class UISelectGroup;

// One digit drawn with a sprite: the sprite's name is the prefix and the character.
class SpriteNumChar : public Component {
public:
    std::string ResPrefix;
    Handle<Image> Icon;

    void Set(char character);
};

// A number of digit sprites, the ones digit first, that can count towards its target.
class SpriteNumGroup : public Component {
public:
    List<Handle<SpriteNumChar>> SpriteChars;
    double TargetNumber = 0;
    double CurrentNumber = 0;
    double Speed = 100;

    // As many nines as there are digits.
    std::int64_t MaxNum() const { return maxNum_; }
    void Set(double num, bool tween = false);

protected:
    void Awake() override;

private:
    void Update() override;
    void Show(std::int64_t value);

    std::int64_t maxNum_ = 0;
};

// The dots under pages that are swiped, the chosen one lit.
class PageNodes : public Component {
public:
    void Refresh(int selectedIndex, int count);

protected:
    void OnDestroy() override;

private:
    Handle<SceneObjectPool> pool_;
};

class PageNodePoint : public Component {
public:
    Handle<Node> SelectedSymbol;
};

// A player's head with name, guild, power and the place of the city.
class UIHeadItem : public Component {
public:
    static constexpr int Unset = std::numeric_limits<int>::min();

    Handle<Image> HeadIcon;
    Handle<Label> NameLbl;
    Handle<Label> PartyLbl;
    Handle<Label> FightLbl;
    Handle<Label> cord;
    Handle<Button> cordBtn;
    // Its first child stands for a win, its second for a loss.
    Handle<UISelectGroup> state;
    int x = Unset;
    int y = Unset;
    bool enableCord = true;

    void SetData(const std::string& headIcon, const std::string& name, const std::string& party,
                 const std::string& fight, bool questLabel = true);
    void SetCord(int x, int y, bool enable = true);
    void SetHeadState(bool win);
    void GoToCord();

protected:
    void Awake() override;
};

// A label and its value.
class UIKeyValueItem : public Component {
public:
    Handle<Label> title;
    Handle<Label> num;

    void ShowData(const std::string& title, const std::string& count);
};

// A count of new things, hidden while there are none.
class UINewMesssageItem : public Component {
public:
    Handle<Label> numLbl;

    void SetCount(int count);
};

// Which way a column is sorted.
class SortArrowView : public Component {
public:
    Handle<Image> IconUpDark;
    Handle<Image> IconUpLight;
    Handle<Image> IconDownDark;
    Handle<Image> IconDownLight;

    void Set(bool isUp, bool isClose = false);
};

// Stays just after the end of a text.
class UILocationPos : public Component {
public:
    Handle<Label> tagerText;
    Vector3 offset{0};
    bool reversalX = false;

private:
    void LateUpdate() override;
};

// Keeps a node at a distance from the left or right edge of the screen.
class ScreenSide : public Component {
public:
    bool isLeft = true;
    float distanceToSide = 0;

    void SetValue() { ResetValue(); }

protected:
    // At the end of the frame, when the layout has placed it.
    void OnEnable() override { pending_ = true; }

private:
    void LateUpdate() override;
    void ResetValue();

    bool pending_ = true;
};

// An attribute's old value, an arrow and what it gains.
class UpStarAddAttr : public Component {
public:
    Handle<Label> attrName;
    Handle<Label> oldVal;
    Handle<Label> addVal;
    Handle<Node> arraw;

    void Show(const std::string& attrName, const std::string& oldVal, const std::string& addval);
    void SetAnimIndex(int) {}
};

// A graph of points drawn into a texture of the screen's size, every frame.
class Draw2DUILine : public Component {
public:
    Color colorLine1{1, 1, 1, 1};
    // In pixels, from the bottom left.
    List<Vector2> listPoints;
    Color bgColor{1, 1, 1, 1};
    Color zeroColor{0, 0, 0, 1};
    Handle<RawImage> bgImage;

    const Ref<Texture>& Texture() const { return bgTexture_; }

protected:
    void Start() override;

private:
    void Update() override;
    void DrawLine(Vector2 from, Vector2 to, Color color);

    Ref<r47::Texture> bgTexture_;
    int widthPixels_ = 0;
    int heightPixels_ = 0;
    List<std::uint32_t> pixelsBg_;
    List<std::uint32_t> pixelsDrawLine_;
};

// Hidden in the Korean edition until told otherwise.
class KoreanBtnLock : public Component {
public:
    void SetBtnState(bool state) { SetActive(state); }

protected:
    void Awake() override { SetActive(false); }
};

class KoreanSwitch : public Component {
public:
    bool stateWhenKorea = true;
    bool stateWhenNotKorea = false;

protected:
    void Awake() override { SetActive(stateWhenNotKorea); }
};

class IUIBgMaskListener {
public:
    virtual void OnMaskPress(bool isPress) = 0;
    virtual void OnMaskClick() = 0;
};

class BgMask : public Component {
public:
    // An object that implements IUIBgMaskListener.
    Handle<Object> Listener;

    void SetListener(Handle<Object> listener) { Listener = std::move(listener); }
};

class ImageAndText : public Component {
public:
    Handle<Image> img;
    Handle<Label> txt;
};

class RadarView : public Component {};

}  // namespace r47
