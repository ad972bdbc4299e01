# The third-party libraries; packages.txt names the packages that hold them.

find_package(PkgConfig REQUIRED)

# Makes the target lib::NAME from pkg-config modules. Only include folders and link flags are taken
# over, since any other compiler flag would have to match the precompiled header's.
function(r47_find name)
  pkg_check_modules(${name} REQUIRED QUIET ${ARGN})
  add_library(lib::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(lib::${name} SYSTEM INTERFACE ${${name}_INCLUDE_DIRS})
  target_link_libraries(lib::${name} INTERFACE ${${name}_LINK_LIBRARIES})
endfunction()

r47_find(client
  sdl2 glesv2 freetype2 harfbuzz libthai
  libcrypto libpcre2-8 fmt pugixml libzip zlib lua5.4-c++)
# The window library is opened by the program itself (engine/host/sdl_library.h), so that the
# libraries that it brings stay out of the global scope: the client takes only its headers. Tests
# and tools that call it themselves link lib::sdl.
get_target_property(client_links lib::client INTERFACE_LINK_LIBRARIES)
list(FILTER client_links EXCLUDE REGEX "/libSDL2\\.so$")
set_property(TARGET lib::client PROPERTY INTERFACE_LINK_LIBRARIES ${client_links})
r47_find(sdl sdl2)
# PNG pictures are decoded straight into textures; its header lies where the compiler looks.
target_link_libraries(lib::client INTERFACE tinygltf png16)
# The media library is opened when a file first needs it (engine/audio/media_library.h), so that
# the client takes only its headers; tests that make media files link it.
r47_find(media libavcodec libavformat libavutil libswresample libswscale)
target_include_directories(lib::client SYSTEM INTERFACE ${media_INCLUDE_DIRS})
# So are the transfer library, which no request needs before the login window
# (engine/host/curl_library.h), the sound mixer's (engine/audio/mixer_library.h) and the picture
# library (engine/render/image_library.h).
r47_find(curl libcurl)
r47_find(mixer SDL2_mixer)
r47_find(image SDL2_image)
target_include_directories(lib::client SYSTEM INTERFACE
  ${curl_INCLUDE_DIRS} ${mixer_INCLUDE_DIRS} ${image_INCLUDE_DIRS})

# These stay out of the client.
r47_find(protobuf protobuf)
r47_find(rsvg librsvg-2.0)
r47_find(httplib cpp-httplib libssl libcrypto)
target_compile_options(lib::httplib INTERFACE ${httplib_CFLAGS_OTHER})
r47_find(gtest gmock gtest)
r47_find(benchmark benchmark)
r47_find(xtest x11 xtst)
