// r47-texts writes the headers of text ids. It stands apart from r47-pack so that compiling the
// client need not wait for the whole packer.
#include <iostream>

#include "devtools/pack/texts/texts.h"

int main(int count, char** arguments) {
    if (count != 3) {
        std::cerr << "Usage: r47-texts CONTENT_FOLDER HEADER_FOLDER\n";
        return 2;
    }
    try {
        r47::pack::WriteTextHeaders(r47::pack::ReadTexts(arguments[1]), arguments[2]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
