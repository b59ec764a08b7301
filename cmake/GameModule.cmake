# Our libraries are shared: component registrations live in static initialisers, and a shared
# library keeps (and runs) every one of them without whole-archive tricks.
add_link_options(-Wl,--no-as-needed)

# game_sources(<var> DIRS <folder>... [EXCLUDE <folder>...]): every .cpp below the folders, leaving
# out those below the EXCLUDE folders.
function(game_sources out)
  cmake_parse_arguments(GS "" "" "DIRS;EXCLUDE" ${ARGN})
  set(srcs "")
  foreach(d ${GS_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS "${d}/*.cpp")
    list(APPEND srcs ${s})
  endforeach()
  foreach(x ${GS_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${x}/")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# game_module(NAME <lib> DIRS <folder>... [EXCLUDE <folder>...] [DEPS ...]): one library from every
# .cpp below the folders, leaving out those below the EXCLUDE folders (a subsystem's base/ folder
# belongs to the bases' library).
function(game_module)
  cmake_parse_arguments(GM "" "NAME" "DIRS;EXCLUDE;DEPS" ${ARGN})
  game_sources(srcs DIRS ${GM_DIRS} EXCLUDE ${GM_EXCLUDE})
  if(NOT srcs)
    add_library(${GM_NAME} INTERFACE)
    target_include_directories(${GM_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${GM_NAME} INTERFACE ${GM_DEPS})
    return()
  endif()
  add_library(${GM_NAME} SHARED ${srcs})
  target_include_directories(${GM_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${GM_NAME} PUBLIC ${GM_DEPS})
  target_compile_definitions(${GM_NAME} PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")
endfunction()

# game_test(NAME <exe> DIRS <folder>... [EXCLUDE <folder>...] LIBS ...): one GoogleTest executable
# for the test folders of one library.
function(game_test)
  cmake_parse_arguments(GT "" "NAME" "DIRS;EXCLUDE;LIBS" ${ARGN})
  game_sources(srcs DIRS ${GT_DIRS} EXCLUDE ${GT_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  add_executable(${GT_NAME} ${srcs})
  target_link_libraries(${GT_NAME} PRIVATE ${GT_LIBS} test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${GT_NAME} PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}" GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${GT_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
