# Makes the typed glue of each entity context from its list of components, a file *.ecs in src/
# whose `header` line names the output (devtools/ecsgen). The glue joins the layer of that path.

add_executable(r47-ecsgen ${CMAKE_SOURCE_DIR}/devtools/ecsgen/main.cpp)

file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.ecs)
foreach(list IN LISTS lists)
  file(STRINGS ${list} header REGEX "^header ")
  string(REGEX REPLACE "^header +" "" header "${header}")
  string(REGEX REPLACE "/.*" "" layer "${header}")
  set(outputs ${R47_GENERATED_DIR}/${header}.h ${R47_GENERATED_DIR}/${header}.cpp)
  cmake_path(GET list STEM stem)
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND r47-ecsgen ${list} ${R47_GENERATED_DIR}
    DEPENDS r47-ecsgen ${list}
    COMMENT "Generating the entity glue of ${stem}"
    VERBATIM)
  add_custom_target(r47_ecs_${layer}_${stem} DEPENDS ${outputs})
  add_dependencies(r47_ecs_${layer}_${stem} r47_schema)
  target_sources(r47_${layer} PRIVATE ${R47_GENERATED_DIR}/${header}.cpp)
  # The layers above include the glue's header as well, and must not be compiled before it.
  list(FIND R47_LAYERS ${layer} first)
  list(SUBLIST R47_LAYERS ${first} -1 readers)
  foreach(reader IN LISTS readers)
    add_dependencies(r47_${reader} r47_ecs_${layer}_${stem})
  endforeach()
endforeach()
