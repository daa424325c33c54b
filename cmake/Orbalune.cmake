# Shared build helpers. Every source folder is one library made of all the .cpp files in it;
# Qt window code of a folder lives in its ui/ subfolder and goes into the Qt side instead.

# ob_core_library(<name> DEPS <targets...>): the headless library of the current folder.
function(ob_core_library name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  ob_declare_layer(${name} ${A_DEPS})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/ui/")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# ob_ui_sources(<var>): the Qt window sources of the current folder's ui/ subfolder.
function(ob_ui_sources var)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/ui/*.cpp)
  set(${var} ${srcs} PARENT_SCOPE)
endfunction()

# ob_test(<name> DEPS <targets...> [QT] [X11 [NO_QT]]): one GoogleTest program of all .cpp files in
# the current tests folder, run by ctest with a private profile and data folders so tests never touch
# the user's. QT programs run on the offscreen platform; X11 programs (window tests with input through
# the window system, tests/support/qt/RealInput.h) each under an X server of their own. X11 NO_QT: under
# an X server, but the program makes no Qt application of its own (as a host that is no Qt program).
function(ob_test name)
  cmake_parse_arguments(A "QT;X11;NO_QT" "" "DEPS" ${ARGN})
  if(A_X11 AND NOT A_NO_QT)
    set(A_QT ON)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  # Test code is mostly assertion macros: optimising it costs far more compile time than it saves
  # at run time (the code under test keeps its own flags).
  if(CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
    target_compile_options(${name} PRIVATE -Og)
  endif()
  list(LENGTH srcs count)
  if(A_QT)
    target_link_libraries(${name} PRIVATE ${A_DEPS} ob_test_main_qt)
    if(count GREATER_EQUAL 4)
      target_precompile_headers(${name} PRIVATE <QtWidgets/QtWidgets> <gtest/gtest.h>)
    endif()
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} ob_test_main)
    if(count GREATER_EQUAL 4)
      target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <string> <vector> <map> <memory>)
    endif()
  endif()
  set(home ${CMAKE_BINARY_DIR}/test-home/${name})
  if(A_X11)
    target_link_libraries(${name} PRIVATE xcb)
    add_test(NAME ${name} COMMAND ${PROJECT_SOURCE_DIR}/tests/support/x/run-under-x.sh $<TARGET_FILE:${name}> --gtest_brief=1)
  else()
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "OB_TEST_HOME=${home};ORBALUNE_PROFILE=${home}/profile.ini;XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;TMPDIR=${home}/tmp;OB_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;OB_RESOURCE_DIR=${PROJECT_SOURCE_DIR}/resources/Resource;QT_QPA_PLATFORM=offscreen")
endfunction()

# ob_string_table(<target> <name> <Header> <namespace>): compiles every resources/strings/<name>/*.tsv
# into one table source text (lines "id name<TAB>text"), reachable as `ob::strings::<name>Source()`,
# and writes the named ids into <build>/generated/resources/<Header>.h.
function(ob_string_table target name header namespace)
  file(GLOB tsv CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/strings/${name}/*.tsv)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/strings_${name}.cpp)
  set(ids ${CMAKE_BINARY_DIR}/generated/resources/${header}.h)
  add_custom_command(OUTPUT ${out} ${ids}
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DOUT=${out} "-DINPUTS=${tsv}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedStrings.cmake
    COMMAND ${CMAKE_COMMAND} -DNAME=${name} -DOUT=${ids} -DNAMESPACE=${namespace} "-DINPUTS=${tsv}"
            -P ${PROJECT_SOURCE_DIR}/cmake/StringIds.cmake
    DEPENDS ${tsv} ${PROJECT_SOURCE_DIR}/cmake/EmbedStrings.cmake ${PROJECT_SOURCE_DIR}/cmake/StringIds.cmake VERBATIM)
  target_sources(${target} PRIVATE ${out} ${ids})
  target_include_directories(${target} PUBLIC ${CMAKE_BINARY_DIR}/generated)
endfunction()

# ob_declare_layer(<target> <deps...>): the folder of the current CMakeLists holds <target>, whose
# headless sources may include headers of their own folder and of the folders of <deps> (and of
# theirs) only. ob_check_layers() turns the declarations into the `layering` test.
function(ob_declare_layer target)
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY OB_LAYER_TARGETS ${target})
  set_property(GLOBAL PROPERTY OB_LAYER_FOLDER_${target} ${folder})
  set_property(GLOBAL PROPERTY OB_LAYER_DEPS_${target} ${ARGN})
endfunction()

function(ob_check_layers)
  get_property(targets GLOBAL PROPERTY OB_LAYER_TARGETS)
  set(rules "")
  foreach(t ${targets})
    get_property(folder GLOBAL PROPERTY OB_LAYER_FOLDER_${t})
    get_property(deps GLOBAL PROPERTY OB_LAYER_DEPS_${t})
    set(dep_folders "")
    foreach(d ${deps})
      get_property(df GLOBAL PROPERTY OB_LAYER_FOLDER_${d})
      if(df)
        list(APPEND dep_folders ${df})
      endif()
    endforeach()
    string(JOIN " " dep_text ${dep_folders})
    string(APPEND rules "${folder}:${dep_text}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${rules}")
  add_test(NAME layering COMMAND ${CMAKE_COMMAND} -DRULES=${CMAKE_BINARY_DIR}/layers.txt -DROOT=${PROJECT_SOURCE_DIR}
           -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayers.cmake)
endfunction()
