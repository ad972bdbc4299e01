#include "engine/canvas/graphic.h"

#include "engine/canvas/canvas_system.h"
#include "engine/canvas/placed_mesh.h"
#include "engine/scene/time.h"
#include "engine/scene/wait.h"
#include "engine/text/glyph_atlas.h"

namespace r47 {

R47_COMPONENT(Graphic, Component, Fields(raycastTarget), Properties(Grey, DrawLayer),
              Property(color, SetColor), Property(material, SetMaterial));
R47_COMPONENT(MeshModifier, Component);

Graphic::Graphic() = default;
Graphic::~Graphic() = default;

void Graphic::SetTint(Color tint) {
    ++fade_;
    if (Change(tint_, tint)) {
        SetPlacementDirty();
    }
}

void Graphic::CrossFadeAlpha(float alpha, float seconds, bool ignoreTimeScale) {
    if (seconds > 0 && IsActiveAndEnabled()) {
        Fade(alpha, seconds, ignoreTimeScale);
    } else {
        SetTint(tint_.WithAlpha(alpha));
    }
}

Task<> Graphic::Fade(float alpha, float seconds, bool ignoreTimeScale) {
    const int fade = ++fade_;
    const float from = tint_.a;
    for (float elapsed = 0; elapsed < seconds;) {
        co_await Wait::NextFrame();
        if (fade != fade_ || IsDestroyed()) {
            co_return;
        }
        elapsed += ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        tint_.a = Lerp(from, alpha, elapsed / seconds);
        SetPlacementDirty();
    }
}

void Graphic::SetGrey(bool grey) {
    if (Change(grey_, grey)) {
        SetPlacementDirty();
    }
}

void Graphic::SetDrawLayer(int layer) {
    if (Change(drawLayer_, layer)) {
        NotifyOrder();
    }
}

void Graphic::SetMaterial(Ref<Material> material) {
    if (Change(material_, std::move(material))) {
        NotifyLooks(*this);
    }
}

Ref<Texture> Graphic::MainTexture() const { return nullptr; }

void Graphic::SetMeshDirty() {
    meshDirty_ = true;
    SetPlacementDirty();
}

void Graphic::SetPlacementDirty() {
    placementDirty_ = true;
    NotifyLooks(*this);
}

bool Graphic::IsMeshStale() const { return meshPassed_ || IsMeshOutOfDate(); }

bool Graphic::IsMeshOutOfDate() const {
    return meshDirty_ || (HasGlyphs() && glyphGeneration_ != AppState<GlyphAtlas>().Generation());
}

const GraphicMesh& Graphic::CurrentMesh() {
    if (!IsMeshStale()) {
        return mesh_;
    }
    // Wanted again, unchanged, after it was not kept: the meshes from now on are kept.
    meshReused_ = !IsMeshOutOfDate();
    meshPassed_ = false;
    mesh_.Clear();
    BuildMesh(mesh_);
    return mesh_;
}

// Most graphics keep their mesh, for moves, tints and rebuilds of their canvas that place it
// again. One that is built anew for every placement, as a count that changes each frame, would
// only write the kept copy and never read it.
void Graphic::PassMesh(GraphicMesh& scratch) {
    mesh_ = {};
    meshPassed_ = false;
    BuildMesh(scratch);
    meshPassed_ = true;
}

bool Graphic::IsModified() const {
    for (const Ref<Component>& component : node()->Components()) {
        if (auto* modifier = dynamic_cast<MeshModifier*>(component.Get());
            modifier && modifier->Enabled()) {
            return true;
        }
    }
    return false;
}

// What was given straight to the batch counts as a mesh built, of which nothing is kept.
void Graphic::MarkPassedWithoutMesh() {
    mesh_ = {};
    meshDirty_ = false;
    placementDirty_ = true;
    glyphGeneration_ = 0;
    meshPassed_ = true;
    ++meshBuilds_;
    ++AppState<CanvasSystem>().stats.meshesBuilt;
}

// Asked first whether it gives copies, which fills no more than `copies`: most graphics do not,
// and are spared the walk over their node's components.
bool Graphic::PassCopies(Copies& copies) {
    if (!PopulateCopies(copies) || IsModified()) {
        return false;
    }
    MarkPassedWithoutMesh();
    return true;
}

bool Graphic::PassQuads(FunctionRef<void(const Quad&)> add) {
    if (IsModified() || !PopulateQuads(add)) {
        return false;
    }
    MarkPassedWithoutMesh();
    return true;
}

void Graphic::BuildMesh(GraphicMesh& mesh) {
    ++meshBuilds_;
    meshDirty_ = false;
    placementDirty_ = true;
    glyphGeneration_ = 0;
    ++AppState<CanvasSystem>().stats.meshesBuilt;
    PopulateMesh(mesh);
    for (const Ref<Component>& component : node()->Components()) {
        if (auto* modifier = dynamic_cast<MeshModifier*>(component.Get());
            modifier && modifier->Enabled()) {
            modifier->ModifyMesh(mesh);
        }
    }
    if (mesh.vertices.Exists([](const GraphicVertex& v) { return v.paint == Paint::Glyph; })) {
        glyphGeneration_ = AppState<GlyphAtlas>().Generation();
    }
}

bool Graphic::ContainsPoint(Vector2 point) const { return node()->LocalRect().Contains(point); }

void Graphic::PopulateMesh(GraphicMesh& mesh) { mesh.AddRect(node()->LocalRect(), color_); }

bool Graphic::PopulateQuads(FunctionRef<void(const Quad&)>) { return false; }

bool Graphic::PopulateCopies(Copies&) { return false; }

void Graphic::OnEnable() {
    CanvasElement::OnEnable();
    // No notices came while it was off.
    Reshape(knownRect_, node()->LocalRect());
    SetPlacementDirty();
    // Shown again, as a pooled copy is, it may have been scaled meanwhile: a scale other than
    // the one it last had is drawn as a moving one.
    if (placed_) {
        movedFrame_ = Time::FrameCount();
    }
}

// Hidden, it keeps its placing to come back to, but not the texture that the placing drew, which
// may be a render texture given back since: it is placed again, with its texture, when it shows.
void Graphic::OnDisable() {
    CanvasElement::OnDisable();
    if (placed_) {
        placed_->texture = nullptr;
    }
}

void Graphic::OnRectChanged() { Reshape(knownRect_, node()->LocalRect()); }

void Graphic::OnTransformChanged() {
    movedFrame_ = Time::FrameCount();
    SetPlacementDirty();
}

void MeshModifier::SetMeshDirty() const {
    if (const Handle<Graphic> graphic = node() ? node()->GetComponent<Graphic>() : nullptr) {
        graphic->SetMeshDirty();
    }
}

}  // namespace r47
