// One value of the formula language, and one node of a parsed text.
#pragma once

#include "base/base.h"

namespace r47 {

class VoidLisp;

// BaseMat is a symbol, and CsObject an object of the client.
enum class MetType { BaseMat, List, StringMet, Number, CsObject };

class Met : public Object {
public:
    // Texts come from downloaded tables, so how deep they nest, and call, is limited.
    static constexpr int MaxDepth = 100;

    Met(Handle<VoidLisp> environment, MetType type, std::string content = "Nil");

    // Throws a RangeError for a depth beyond the limit.
    static void CheckDepth(int depth);

    // The elements of a list.
    const List<Ref<Met>>& Mets() const { return mets_; }
    void Add(Ref<Met> element);

    // Its value. The interpreter that made it must still exist.
    Ref<Met> Exec();

    bool IsTrue() const { return MetContent == "T"; }
    std::string ToString() const;

    MetType Type;
    // A symbol's word, a string's characters, or a number as it was written.
    std::string MetContent;
    double Num = 0;
    Any Obj;

private:
    Handle<VoidLisp> environment_;
    List<Ref<Met>> mets_;
    int depth_ = 1;
};

}  // namespace r47
