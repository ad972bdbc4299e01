# The compiler, its flags and the compile cache.

# g++ 12 frees the string twice in `co_await Send(Message{.text = text})`.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 19)
  message(FATAL_ERROR "R47 needs clang 19 or later; configure with `cmake --preset dev`.")
endif()

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_SCAN_FOR_MODULES OFF)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# The checkout that this build folder is made from, for the tests and tools that read its files:
# the folder may lie elsewhere, through a link, and a path compiled in would keep checkouts from
# sharing objects.
file(WRITE ${CMAKE_BINARY_DIR}/checkout "${CMAKE_SOURCE_DIR}\n")
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_SOURCE_DIR}/cmake/cached-compile ${CMAKE_SOURCE_DIR})

set(R47_HOT_FLAGS "" CACHE STRING "Extra flags for the layers that every frame runs through")

add_compile_options(
  -Wall -Wextra -Werror
  # Messages are built from just the fields that matter.
  -Wno-missing-designated-field-initializers
  # The type registry takes offsets in classes with virtual functions, which clang defines.
  -Wno-invalid-offsetof
  # Numbers from a server may overflow, and float arithmetic must match the server's to the bit.
  -fwrapv -ffp-contract=off
  # The codec treats every List<Ref<T>> as one type.
  -fno-strict-aliasing
  -pthread
  -fdebug-compilation-dir=.)
add_compile_definitions(_GLIBCXX_ASSERTIONS GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)
add_link_options(-fuse-ld=lld -pthread -Wl,--as-needed)
include_directories(${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated ${CMAKE_SOURCE_DIR})
