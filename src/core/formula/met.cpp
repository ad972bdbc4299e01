#include "core/formula/met.h"

#include "core/formula/void_lisp.h"

namespace r47 {
namespace {

std::string Describe(const Any& object) {
    const Object* held = object.GetObject();
    if (!held) {
        return "null";
    }
    return object.Is<std::string>() ? object.As<std::string>() : TypeName(typeid(*held));
}

}  // namespace

R47_ENUM(MetType, BaseMat, List, StringMet, Number, CsObject);
R47_CLASS(Met, Object, Fields(Type, MetContent, Num, Obj), Methods(Mets, Exec, ToString));

Met::Met(Handle<VoidLisp> environment, MetType type, std::string content)
    : Type(type), MetContent(std::move(content)), environment_(std::move(environment)) {}

void Met::CheckDepth(int depth) {
    if (depth > MaxDepth) {
        throw RangeError(Format("a formula nests more than {0} deep", MaxDepth));
    }
}

void Met::Add(Ref<Met> element) {
    // A loop can wrap a list again and again, and printing or freeing it would recurse as deep.
    if (element && element->Type == MetType::List) {
        CheckDepth(element->depth_ + 1);
        depth_ = std::max(depth_, element->depth_ + 1);
    }
    mets_.Add(std::move(element));
}

Ref<Met> Met::Exec() {
    if (Type == MetType::List) {
        return environment_->Call(mets_);
    }
    return Type == MetType::BaseMat ? environment_->Values.GetOr(MetContent, this) : Ref(this);
}

std::string Met::ToString() const {
    switch (Type) {
    case MetType::List:
        return "( " + mets_.Sum([](const Ref<Met>& met) { return met->ToString() + " "; }) + ")";
    case MetType::StringMet:
        return '"' + MetContent + '"';
    case MetType::Number:
        return r47::ToString(Num);
    case MetType::CsObject:
        return Describe(Obj);
    default:
        return MetContent;
    }
}

}  // namespace r47
