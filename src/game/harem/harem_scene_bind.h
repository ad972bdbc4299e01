// The harem scene: the one beauty on its stage, a camera that moves between a far and a near place,
// and the lanterns of a dance party, whose taps it reports. And the beauty's model itself, which
// plays her gestures by name, and the attribute figures that count to a new value.
#pragma once

#include <array>

#include "app/language_manager.h"
#include "config/tables/common.h"
#include "core/bindable_property.h"
#include "engine/scene/node.h"
#include "texts/harem.h"

namespace r47 {

class Animator;
class Camera;
class Label;

// Each value's name is also the name of the clip that plays it.
enum class HaremBeautyAnimation { 比心, 飞吻, 生气, 悲伤, 转圈, 行礼, 待机 };

// The clips of HaremBeautyAnimation in its order. Every beauty's model names them the same in
// every language, so each text reads the same in all of them.
inline constexpr std::array<int, 7> HaremBeautyClips = {
    Texts::HaremClipHeart, Texts::HaremClipKiss, Texts::HaremClipAngry, Texts::HaremClipSad,
    Texts::HaremClipSpin,  Texts::HaremClipBow,  Texts::HaremClipIdle};

inline std::string ClipOf(HaremBeautyAnimation animation) {
    return LanguageManager::ToLanguage(HaremBeautyClips[static_cast<std::size_t>(animation)]);
}

class HaremBeautyCharacter : public Component {
public:
    // The name of the clip last started.
    std::string thisAniMation;

    // Starts the clip from its beginning and gives its length in seconds; 0 for a clip that the
    // model lacks, which leaves the one playing.
    float PlayAnimationByName(std::string_view aniName);
    float PlayAnimationByEnum(HaremBeautyAnimation haremBeautyAnimation);
    static List<std::string> getAnimationNameList();

protected:
    void Start() override;

private:
    Handle<Animator> Graph();
    Handle<Animator> animator_;
};

class HaremSceneBind : public Component {
public:
    Handle<Camera> camera;
    Handle<Node> beautyPos;
    List<Handle<Node>> lanterns;
    bool UseRay = true;
    Handle<Node> nearPos;
    Handle<Node> farPos;
    float camTime = 0.5F;

    Handle<Node> beautyMod;
    Handle<HaremBeautyCharacter> beautyCharacter;
    int inShowBeautyId = 0;
    int toShowId = 0;
    int ShowedId = 0;
    bool isShowingMod = false;
    bool isInNear = false;

    // The binding of the scene that is up; none while no harem scene is.
    static Handle<HaremSceneBind> InShowSceneBind;
    // A lantern tapped, by its place in the list; and a new beauty on the stage.
    static Event<int> OnLenterClickAction;
    static Event<> OnModelLoaded;

    // The beauty's model follows within the next frames; 0 clears the stage.
    void ShowBueatyById(int beautyId);
    void CameraNear();
    void CameraFar();
    void ShowLanterns(bool isShow);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void RayCastUpdate();
    void OnTouch(bool old, bool now);
    Task<> UpdateShowBeautyMod();

    Ref<BindableProperty<bool>> touchState;
};

// The number of one beauty attribute in a list row, which counts to a new one of the same beauty
// and attribute over 0.3 s, quickly at first.
class HaremAnimationPropty : public Component {
public:
    Handle<Label> valTxt;
    float aniTime = 0.3F;

    void ShowBeautyProp(int beautyId, int key, int num);
    void ShowTxt(int propertyValue, const Ref<PropertyDefine>& define);
    static float curve(float t);

protected:
    void Update() override;

private:
    Ref<PropertyDefine> define;
    int oldId = -1;
    int oldKey = -1;
    int oldNum = 0;
    int newNum = 0;
    bool ani = false;
    float startAniTime = 0;
};

}  // namespace r47
