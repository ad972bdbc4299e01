/*
 * Turns shader text into a Shader, reading it line by line. A line that starts with @ is a
 * directive, which sets something for the shader or a pass, or opens a block of code that runs
 * until the next directive. What comes before the first @pass is gathered in a common pass, and
 * each @pass starts as a copy of it. Rules that need the whole text are tested at the end.
 */
#include "engine/render/shader.h"

namespace r47 {
namespace {

using Words = List<std::string>;

template <class E>
E Choice(const Words& words) {
    const std::optional<E> value = TryParseEnum<E>(words.First(), true);
    if (!value) {
        throw FormatError(Format("\"{0}\" is no {1}", words.First(), TypeName(typeid(E))));
    }
    return *value;
}

void AddNames(List<PropertyId>& ids, const Words& words, int limit = Shader::MaxKeywords) {
    for (const std::string& word : words) {
        ids.Add(word);
    }
    // The whole list is counted, not just this line's names, so repeated directives add up, as do
    // names a pass took from the common one.
    if (ids.Count() > limit) {
        throw FormatError(Format("at most {0} names are allowed", limit));
    }
}

class ShaderParser {
public:
    Ref<Shader> Parse(std::string_view text) {
        // Declared first, so a line of the text that names _MainTex again changes nothing.
        AddProperty(Shader::PropertyType::Texture, {"_MainTex"});
        int number = 0;
        for (const std::string& line : Split(text, '\n')) {
            ++number;
            try {
                ReadLine(Trim(line));
            } catch (const Error& error) {
                throw FormatError(Format("line {0}: {1}", number, error.what()));
            }
        }
        Check();
        return shader_;
    }

private:
    ShaderPass& Pass() { return shader_->passes.IsEmpty() ? common_ : shader_->passes.Last(); }

    void ReadLine(const std::string& line) {
        if (line.starts_with('@')) {
            Words words = SplitNonEmpty(line, ' ');
            const std::string directive = words.RemoveFirst().substr(1);
            // Any directive ends the open block, so after a @pass more code needs a new @vertex or
            // @fragment.
            code_ = nullptr;
            if (!ReadShaderLine(directive, words) && !ReadPassLine(directive, words)) {
                throw FormatError(Format("@{0} is unknown", directive));
            }
        } else if (code_) {
            // Blank lines and // lines inside a block are kept as code; only outside one are they
            // skipped.
            Pass().*code_ += line + '\n';
        } else if (!line.empty() && !line.starts_with("//")) {
            throw FormatError("code must follow @vertex or @fragment");
        }
    }

    bool ReadShaderLine(std::string_view directive, const Words& words) {
        if (const auto type = TryParseEnum<Shader::PropertyType>(directive, true)) {
            AddProperty(*type, words);
        } else if (directive == "instanced") {
            AddNames(shader_->instanced, words, Shader::MaxInstanced);
        } else if (directive == "keywords") {
            AddNames(shader_->keywords, words);
        } else if (directive == "pass") {
            // The copy brings the common code along, so a @vertex in the pass adds to that code
            // rather than replacing it.
            shader_->passes.Add(common_);
        } else {
            return false;
        }
        return true;
    }

    bool ReadPassLine(std::string_view directive, const Words& words) {
        ShaderPass& pass = Pass();
        if (directive == "blend") {
            pass.blend = Choice<BlendMode>(words);
        } else if (directive == "depth") {
            pass.depth = Choice<DepthMode>(words);
        } else if (directive == "cull") {
            pass.cull = Choice<CullMode>(words);
        } else if (directive == "queue") {
            pass.queue = ParseInt(words.First());
        } else if (directive == "once") {
            pass.once = true;
        } else if (directive == "when" || directive == "unless") {
            AddNames(directive == "when" ? pass.when : pass.unless, words);
        } else if (directive == "vertex" || directive == "fragment") {
            code_ = directive == "vertex" ? &ShaderPass::vertex : &ShaderPass::fragment;
        } else {
            return false;
        }
        return true;
    }

    void AddProperty(Shader::PropertyType type, const Words& words) {
        ShaderValue fallback{words.First(), {}, nullptr};
        // Word 0 is the name and at most four numbers are read after it: "_Tint 1 0.5" sets
        // numbers[0] to 1 and numbers[1] to 0.5, and a sixth word is ignored.
        for (int i = 1; i < std::min(words.Count(), 5); ++i) {
            fallback.numbers[i - 1] = ParseFloat(words[i]);
        }
        if (!shader_->FindProperty(fallback.id)) {
            shader_->properties.Add({type, fallback});
        }
    }

    // Waits for the last line because @instanced may come before the @float it names. An empty
    // vertex is let through; only the fragment is required.
    void Check() const {
        const auto lacksCode = [](const ShaderPass& pass) { return pass.fragment.empty(); };
        if (shader_->passes.IsEmpty() || shader_->passes.Exists(lacksCode)) {
            throw FormatError("a shader needs a @pass, and each pass a @fragment");
        }
        for (const PropertyId id : shader_->instanced) {
            const Shader::Property* property = shader_->FindProperty(id);
            if (!property || property->type != Shader::PropertyType::Float) {
                throw FormatError(Format("the instanced {0} is no @float", id.Name()));
            }
        }
    }

    Ref<Shader> shader_ = New<Shader>();
    ShaderPass common_;
    std::string ShaderPass::* code_ = nullptr;
};

}  // namespace

R47_ENUM(BlendMode, Opaque, Alpha, Additive, Multiply);
R47_ENUM(DepthMode, Off, Test, Write);
R47_ENUM(CullMode, Off, Back, Front);
R47_ENUM(Shader::PropertyType, Float, Vector, Color, Texture);
R47_CLASS(Shader, Asset);

Ref<Shader> Shader::Parse(std::string_view text) { return ShaderParser().Parse(text); }

// Searches in order of declaration and gives null for an unknown id. The pointer leads into
// properties, so adding to that list may leave it dangling.
const Shader::Property* Shader::FindProperty(PropertyId id) const {
    const int index =
        properties.FindIndex([id](const Property& property) { return property.fallback.id == id; });
    return index < 0 ? nullptr : &properties[index];
}

}  // namespace r47
