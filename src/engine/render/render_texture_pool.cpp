/*
 * Lends render textures matched by exact size and kind, and takes them back for reuse. Borrow
 * hands out an idle match or makes a new entry, Return only clears the loan mark, and aging drops
 * what stays idle. A loan lasts only while someone outside the pool holds the texture; otherwise
 * its entry counts as unused.
 */
#include "engine/render/render_texture_pool.h"

#include "engine/scene/time.h"

namespace r47 {

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, Kind kind) {
    return AppState<RenderTexturePool>().Borrow(width, height, kind);
}

void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    AppState<RenderTexturePool>().Return(texture);
}

Ref<RenderTexture> RenderTexturePool::Borrow(int width, int height, RenderTexture::Kind kind) {
    // A borrower that went away without returning its texture has no more use for it.
    entries_.RemoveAll(
        [](const Entry& entry) { return entry.onLoan && !entry.texture->IsShared(); });
    for (Entry& entry : entries_.Span()) {
        RenderTexture& texture = *entry.texture;
        if (!entry.onLoan && texture.Size() == Vector2(width, height) &&
            texture.GetKind() == kind) {
            entry.onLoan = true;
            entry.idleFrames = 0;
            // The last borrower may have changed these; the pixels it left are not cleared here.
            texture.filter = TextureFilter::Bilinear;
            texture.wrap = TextureWrap::Clamp;
            return entry.texture;
        }
    }
    return entries_.Add({New<RenderTexture>(width, height, kind)}).texture;
}

void RenderTexturePool::Return(const Ref<RenderTexture>& texture) {
    for (Entry& entry : entries_.Span()) {
        entry.onLoan = entry.onLoan && entry.texture != texture;
    }
}

void RenderTexturePool::Age() {
    const double now = Time::RealtimeSinceStartup();
    for (Entry& entry : entries_.Span()) {
        if (!entry.onLoan || !entry.texture->IsShared()) {
            // The first idle call stamps the clock and later ones keep that stamp. Called once a
            // second from 0, an entry survives second 2, since 2 is not above 2, and goes at
            // second 3.
            entry.idleSince = entry.idleFrames++ == 0 ? now : entry.idleSince;
        }
    }
    entries_.RemoveAll([&](const Entry& entry) {
        return entry.idleFrames > MaxIdleFrames ||
               (entry.idleFrames > MinIdleFrames && now - entry.idleSince > MaxIdleSeconds);
    });
}

void RenderTexturePool::LetGoOfUnused() {
    entries_.RemoveAll(
        [](const Entry& entry) { return !entry.onLoan || !entry.texture->IsShared(); });
}

int RenderTexturePool::CountOnLoan() const {
    return entries_.Count([](const Entry& entry) { return entry.onLoan; });
}

}  // namespace r47
