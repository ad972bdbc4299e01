# How the folders of src/ become libraries, and how programs are made from them.

file(STRINGS ${CMAKE_SOURCE_DIR}/src/layers.txt R47_LAYERS)
set(R47_HOT_LAYERS base engine)

function(r47_glob result folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  set(${result} ${sources} PARENT_SCOPE)
endfunction()

# Makes a target whose precompiled header others reuse. Further arguments are compiler flags.
function(r47_add_pch name header)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_BINARY_DIR}/empty.cpp)
  target_precompile_headers(${name} PRIVATE "\"${header}\"")
  target_compile_options(${name} PRIVATE ${ARGN})
endfunction()

# Makes r47_<layer> for each folder of src/. They are object libraries, so that the linker keeps
# the classes that only register themselves. A main.cpp belongs to its program, not to the layer.
function(r47_add_layers)
  r47_add_pch(r47_pch pch.h)
  r47_add_pch(r47_hot_pch pch.h ${R47_HOT_FLAGS})
  foreach(layer IN LISTS R47_LAYERS)
    r47_glob(sources ${CMAKE_SOURCE_DIR}/src/${layer})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    add_library(r47_${layer} OBJECT ${sources} ${CMAKE_BINARY_DIR}/empty.cpp)
    target_link_libraries(r47_${layer} PRIVATE lib::client)
    if(layer IN_LIST R47_HOT_LAYERS)
      target_compile_options(r47_${layer} PRIVATE ${R47_HOT_FLAGS})
    endif()
    # The header holds part of the engine, which base must not see.
    if(layer STREQUAL "engine")
      target_precompile_headers(r47_${layer} REUSE_FROM r47_hot_pch)
    elseif(NOT layer STREQUAL "base")
      target_precompile_headers(r47_${layer} REUSE_FROM r47_pch)
    endif()
  endforeach()
endfunction()

# Links a program with a layer and all that it may include.
function(r47_link_layers target top)
  foreach(layer IN LISTS R47_LAYERS)
    target_link_libraries(${target} PRIVATE r47_${layer})
    if(layer STREQUAL top)
      break()
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE lib::client)
endfunction()
