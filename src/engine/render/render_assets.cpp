// Reads pictures, atlases, shaders, materials and render textures; docs/rendering.md has the forms.
#include <pugixml.hpp>

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace r47 {
namespace {

using Assets = List<Ref<Asset>>;

// The node given points into `document`, which the caller must therefore keep for as long as it
// reads from it. Throws a FormatError for text that is not well-formed XML and for a missing root
// element.
pugi::xml_node ReadRoot(pugi::xml_document& document, const AssetFile& file, const char* name) {
    const pugi::xml_parse_result result =
        document.load_buffer(file.bytes.data(), file.bytes.size());
    if (!result) {
        throw FormatError(result.description());
    }
    if (!document.child(name)) {
        throw FormatError(Format("<{0}> is missing", name));
    }
    return document.child(name);
}

// An attribute that is there but empty passes; what reads the text has to judge it. The result is
// a copy, which does not depend on the document.
std::string Required(pugi::xml_node element, const char* name) {
    if (!element.attribute(name)) {
        throw FormatError(Format("<{0}> lacks \"{1}\"", element.name(), name));
    }
    return element.attribute(name).value();
}

// Leaves `value` as it is when the attribute is not there.
template <class T>
void Read(pugi::xml_node element, const char* name, T& value) {
    if (const pugi::xml_attribute attribute = element.attribute(name)) {
        value = FromAny<T>(detail::Reflected<T>::Type.parse(attribute.value()));
    }
}

// The wrap and filter are set on the texture itself, so they hold for everything that draws with
// the same one, and the last file read that names them decides.
Ref<Texture> LoadTexture(const AssetFile& file, pugi::xml_node element, const char* attribute) {
    const Ref<Texture> texture = file.source->Load<Texture>(Required(element, attribute));
    Read(element, "wrap", texture->wrap);
    Read(element, "filter", texture->filter);
    return texture;
}

// The pictures in use by their paths. Bundles that are to be usable apart may each hold the same
// file, and one texture serves them all, which spares decoding and a copy on the card.
struct PicturesInUse {
    // Handles, so that this list keeps no texture alive. One path may have several, where files of
    // the same path differ in their bytes.
    Dict<std::string, List<Handle<Texture>>> byPath;
};

// The path only narrows the search: a texture is shared when it also shows these very bytes.
// Entries whose textures are gone are dropped first, so the loop can use each handle without a
// check, and a path's list does not grow with each reload.
Ref<Texture> SharedTexture(const AssetFile& file) {
    List<Handle<Texture>>& same = AppState<PicturesInUse>().byPath.GetOrAdd(file.path);
    same.RemoveAll([](const Handle<Texture>& texture) { return !texture; });
    for (const Handle<Texture>& texture : same) {
        if (texture->Shows(file.bytes)) {
            return texture.Get();
        }
    }
    const Ref<Texture> texture = Texture::Decode(file.bytes, file.Reader());
    same.Add(texture.Get());
    return texture;
}

// Gives both the texture and a sprite of it. The sprite is new on each call, even where the
// texture is shared.
Assets DecodePicture(const AssetFile& file) {
    const Ref<Texture> texture = SharedTexture(file);
    return {texture, New<Sprite>(texture)};
}

Ref<Sprite> ReadSprite(pugi::xml_node element, const Ref<Texture>& page) {
    Rect area = TextForm<Rect>::Parse(Required(element, "rect"));
    // The file counts y from the top of the page, the sprite from the bottom: on a page 256 high,
    // a rect at y = 10 with height 50 gets y = 196.
    area.y = page->Height() - area.y - area.height;
    const Ref<Sprite> sprite = New<Sprite>(page, area);
    sprite->name = Required(element, "name");
    // The page's density is read first, so that the sprite's own replaces it; with neither, the
    // sprite's default stays.
    Read(element.parent(), "density", sprite->density);
    Read(element, "density", sprite->density);
    Read(element, "border", sprite->border);
    Read(element, "pivot", sprite->pivot);
    Read(element, "pixelsPerUnit", sprite->pixelsPerUnit);

    // Tested after the flip, which turns a rect that reaches below the page into a negative y.
    const bool onPage = area.x >= 0 && area.y >= 0 && area.Max().x <= page->Width() &&
                        area.Max().y <= page->Height();
    // Written as a negated test so that a density or scale that is not a number is refused as
    // well.
    if (area.IsEmpty() || !onPage || !(sprite->density > 0 && sprite->pixelsPerUnit > 0)) {
        throw FormatError(Format("the sprite \"{0}\" has no place or size", sprite->name));
    }
    return sprite;
}

// The atlas comes first in the result, then its sprites in the order of the file. The page
// textures are not listed themselves.
Assets DecodeAtlas(const AssetFile& file) {
    pugi::xml_document document;
    const Ref<SpriteAtlas> atlas = New<SpriteAtlas>();
    Assets assets = {atlas};
    for (const pugi::xml_node page : ReadRoot(document, file, "Atlas").children("Page")) {
        const Ref<Texture> texture = LoadTexture(file, page, "texture");
        for (const pugi::xml_node element : page.children("Sprite")) {
            const Ref<Sprite> sprite = ReadSprite(element, texture);
            assets.Add(atlas->sprites.Add(sprite->name, sprite));
        }
    }
    return assets;
}

Assets DecodeShader(const AssetFile& file) { return {Shader::Parse(file.bytes)}; }

// The element's name is the type of the property, as in a Float element with a name and a value.
// It must match the type that the shader declares, so an unknown element, an unknown property and
// a wrong type all end in the same error.
void ReadValue(const AssetFile& file, pugi::xml_node element, Material& material) {
    const std::string name = Required(element, "name");
    const std::string value = Required(element, "value");
    const Shader::Property* property = material.shader()->FindProperty(name);
    if (!property || TryParseEnum<Shader::PropertyType>(element.name()) != property->type) {
        throw FormatError(Format("the shader has no {0} \"{1}\"", element.name(), name));
    }
    switch (property->type) {
    case Shader::PropertyType::Float:
        return material.SetFloat(name, ParseFloat(value));
    case Shader::PropertyType::Vector:
        return material.SetVector(name, TextForm<Vector4>::Parse(value));
    case Shader::PropertyType::Color:
        return material.SetColor(name, TextForm<Color>::Parse(value));
    case Shader::PropertyType::Texture:
        // Here the value is the path of a picture, and the element may also carry its wrap and
        // filter.
        return material.SetTexture(name, LoadTexture(file, element, "value"));
    }
}

Assets DecodeMaterial(const AssetFile& file) {
    pugi::xml_document document;
    const pugi::xml_node root = ReadRoot(document, file, "Material");
    const std::string shaderName = Required(root, "shader");
    // A built-in shader wins over a file: only a name that is not built in is loaded from the
    // source.
    const Ref<Shader> builtIn = Shader::Find(shaderName);
    const Ref<Material> material =
        New<Material>(builtIn ? builtIn : file.source->Load<Shader>(shaderName));
    material->name = file.Stem();
    // Without the attribute the text is empty and no keyword is enabled.
    for (const std::string& keyword : SplitNonEmpty(root.attribute("keywords").value(), ' ')) {
        material->EnableKeyword(keyword);
    }
    // Left unset without the attribute, so that the render queue uses the one of the shader's
    // first pass.
    if (root.attribute("queue")) {
        material->renderQueue = ParseInt(Required(root, "queue"));
    }
    // Runs once the shader is set, since each value is checked against its properties.
    for (const pugi::xml_node element : root.children()) {
        ReadValue(file, element, *material);
    }
    return {material};
}

Assets DecodeRenderTexture(const AssetFile& file) {
    pugi::xml_document document;
    const pugi::xml_node root = ReadRoot(document, file, "RenderTexture");
    const Vector2Int size = TextForm<Vector2Int>::Parse(Required(root, "size"));
    // A missing kind counts as Scene. The view may point into `document`, which outlives it here.
    const std::string_view kind = root.attribute("kind").as_string("Scene");
    if (kind != "Scene" && kind != "Depth") {
        throw FormatError(Format("a render texture is of kind Scene or Depth, not \"{0}\"", kind));
    }
    return {New<RenderTexture>(
        size.x, size.y, kind == "Depth" ? RenderTexture::Kind::Depth : RenderTexture::Kind::Scene)};
}

}  // namespace

// Decoders are chosen by file extension. Both picture forms share one decoder, and so the sharing
// of textures; the two atlas extensions hold the same form.
R47_ASSET_DECODER(".png", DecodePicture);
R47_ASSET_DECODER(".jpg", DecodePicture);
R47_ASSET_DECODER(".atlas", DecodeAtlas);
R47_ASSET_DECODER(".spriteAtlas", DecodeAtlas);
R47_ASSET_DECODER(".shader", DecodeShader);
R47_ASSET_DECODER(".material", DecodeMaterial);
R47_ASSET_DECODER(".rendertexture", DecodeRenderTexture);

}  // namespace r47
