// Aiming a hero's skill: a shape on the battle ground (a ray or a sector from the hero, a circle on
// him, or a circle that follows the finger), green while the aim holds and red while it does not,
// and the request that the finished aim becomes.
#pragma once

#include "config/tables/heroes.h"
#include "engine/scene/component.h"
#include "net/wire/battle.h"

namespace r47 {
class Renderer;
}

namespace r47::battle {

class Splat;

// Where a ray or a sector points, and whether the aim has gone out of range.
class IIconOperationProvider : public Object {
public:
    virtual Vector3 GetDir() = 0;
    virtual bool IsOutRange() = 0;
};

// Told once, when an aim ends: whether it ended valid, and the shape that was shown (null when
// the skill needed none).
class ISplatHandler : public Object {
public:
    virtual void Done(bool isComplete, Splat* result) = 0;
};

// A rectangle of the ground between two markers, the first at its least x and z.
class XZRegionDefine : public Component {
public:
    Handle<Node> StartPoint;
    Handle<Node> EndPoint;
    List<Handle<Node>> PlaceHolders;
    Color DebugColor{1, 1, 0, 1};

    // Strictly inside, whatever the height.
    bool Contains(Vector3 pos) const;
    List<Vector3> GetRegionPoints() const;

protected:
    void Awake() override;
};

class Splat : public Component {
public:
    static constexpr const char* MainColor = "_MainColor";
    // Degrees a second.
    static constexpr float RotateSpeed = 15;
    static constexpr Color Valid{0, 1, 0, 1};
    static constexpr Color Invalid{1, 0, 0, 1};

    virtual bool IsValid() const { return false; }
    virtual Vector3 ResultDir() const;
    virtual Vector3 ResultPos() const;
    virtual void ShowOrClose(bool isShow);

    // Written to the materials only when it changes.
    void SetShaderColor(const Color& color);
    void SetShaderFloat(const char* property, float value);
    // Where the pointer meets the terrain, at height 0; the origin without a hit.
    static Vector3 Get3DMousePosition();
    static Vector3 GetFlattenPosition(Vector3 p) { return {p.x, 0, p.z}; }
    void Rotate(float deltaTime);
    const Color& CurrentColor() const { return curColor_; }

protected:
    // One frame of a shown shape.
    virtual void Step(float deltaTime) = 0;
    void Update() override;
    void PlaceAtOrigin(const Handle<Node>& origin, const Ref<IIconOperationProvider>& provider);
    void ColourBy(bool valid) { SetShaderColor(valid ? Valid : Invalid); }

private:
    const List<Handle<Renderer>>& Renderers();

    std::optional<List<Handle<Renderer>>> renderers_;
    Color curColor_{1, 1, 1, 1};
};

class Ray final : public Splat {
public:
    Handle<Node> Body;
    Handle<Node> Head;

    void Config(float length, float width, Handle<Node> origin,
                Ref<IIconOperationProvider> provider);
    bool IsValid() const override;
    Vector3 ResultDir() const override;

protected:
    void Step(float deltaTime) override;

private:
    Handle<Node> origin_;
    Ref<IIconOperationProvider> iconOperation_;
};

class Circle final : public Splat {
public:
    Handle<Node> Content;

    void Config(float radius, Handle<XZRegionDefine> region, bool track);
    void SetPos(Vector3 pos);
    bool IsValid() const override;
    Vector3 ResultPos() const override { return pos_; }

protected:
    void Step(float deltaTime) override;

private:
    Handle<XZRegionDefine> region_;
    Vector3 pos_{0};
    bool track_ = false;
};

class Sector final : public Splat {
public:
    static constexpr const char* Degree = "_Degree";

    float ScaleOffset = 1;
    float Speed = 160;
    float StandDistance = 160;
    Handle<Node> Content;
    Handle<Node> ContentBorder;
    Handle<Node> ContentBorder2;

    void Config(float length, float angle, Handle<Node> origin,
                Ref<IIconOperationProvider> provider);
    // Opens again from a fifth of the new angle.
    void SetDegree(float degree);
    bool IsValid() const override;
    Vector3 ResultDir() const override;
    float CurrentAngle() const { return currentAngle_; }

protected:
    void Step(float deltaTime) override;

private:
    void ApplyDegree(float degree);

    Handle<Node> origin_;
    Ref<IIconOperationProvider> iconOperation_;
    float targetAngle_ = 0;
    float currentAngle_ = 0;
};

class FixedCircle final : public Splat {
public:
    Handle<Node> Content;
    float Speed = 10;
    float StandDistance = 10;

    void Config(Handle<Node> origin, float radius, Ref<IIconOperationProvider> provider);
    void SetRadius(float radius);
    bool IsValid() const override;
    float CurrentRadius() const { return currentRadius_; }

protected:
    void Step(float deltaTime) override;

private:
    Handle<Node> origin_;
    Ref<IIconOperationProvider> iconOperation_;
    float currentRadius_ = 0;
    float targetRadius_ = 0;
};

// The battle scene's four shapes, at most one shown, and the handler of the aim that shows it.
class GameSplatController : public Component {
public:
    Handle<battle::FixedCircle> FixedCircle;
    Handle<battle::Circle> Circle;
    Handle<battle::Ray> Ray;
    Handle<battle::Sector> Sector;

    bool IsHolding() const { return static_cast<bool>(curSplat_); }
    Splat* CurSplat() const { return curSplat_.Get(); }
    // Shows this one and hides the others; null hides all.
    void SetCurSplat(Splat* splat);
    const Ref<ISplatHandler>& CurHandler() const { return handler_; }
    void SetCurHandler(Ref<ISplatHandler> handler) { handler_ = std::move(handler); }

    Handle<battle::Ray> ShowRay(Handle<Node> origin, Ref<IIconOperationProvider> iconOperation,
                                float length, float width, Ref<ISplatHandler> handler);
    Handle<battle::FixedCircle> ShowFixedCircle(Handle<Node> origin, float radius,
                                                Ref<IIconOperationProvider> iconOperation,
                                                Ref<ISplatHandler> handler);
    // Over the battle scene's region.
    Handle<battle::Circle> ShowCircle(float radius, Ref<ISplatHandler> handler, bool track);
    Handle<battle::Sector> ShowSector(Handle<Node> origin,
                                      Ref<IIconOperationProvider> iconOperation, float length,
                                      float angle, Ref<ISplatHandler> handler);
    // Ends the aim and tells its handler; nothing without a shape.
    void Do(bool isValid);
    // Ends it and tells nobody.
    void Reset();

protected:
    void Awake() override;

private:
    List<Splat*> Shapes() const;

    Handle<Splat> curSplat_;
    Ref<ISplatHandler> handler_;
};

// One skill of one hero: the aim its range type asks for, and the request that the aim becomes.
class HeroSkillExecutor final {
public:
    enum class SkillRangeType {
        None,
        Single,
        Ray,
        FixedCircle,
        Circle,
        Sector,
        Nearest,
        HpLowest,
        Random,
        Fast,
        HpMax,
        SingleSpecial,
    };

    HeroSkillExecutor(Ref<tables::SkillConifgDefine> skillConfig, int actorId, Handle<Node> origin,
                      Ref<IIconOperationProvider> iconOperation);

    // True when the skill needs no aim, the handler having been told already.
    bool Ready(Ref<ISplatHandler> handler);
    // Each frame of the aim: a released pointer ends it.
    void OnHolding();
    // Sends the request of the finished aim; nothing for an aim that is not a number.
    void Execute(Splat* result);
    // The request of the finished aim, in the battle's own coordinates; null, with an error, for
    // an aim that is not a number.
    Ref<wire::CS_HeroSkillRequest> RequestOf(Splat* result) const;
    void Reset();

private:
    SkillRangeType RangeType() const;
    float Param(int index) const;

    Ref<tables::SkillConifgDefine> skillConfig_;
    int actorId_;
    Handle<Node> origin_;
    Ref<IIconOperationProvider> iconOperation_;
};

}  // namespace r47::battle
