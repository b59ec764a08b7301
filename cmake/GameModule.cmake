# The game links into two shared libraries: `engine` (every module of engine/) and `game` (every
# other module). A module is an object library: it compiles its folders and names the modules it
# builds on, which is the layering docs/ARCHITECTURE.md shows, but the program loads two libraries,
# not thirty. A shared library keeps (and runs) every component registration of its objects
# without whole-archive tricks.
add_link_options(-Wl,--no-as-needed)
# The libraries' export lists are written by a script (game_export_list).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# SQLite as the modules link it: the shared library, except in a target that sets
# GAME_STATIC_SQLITE (the program, below), which takes the static one where the system has it.
# SQLite is a C library that only the game's code calls; inside the program its calls to itself are
# bound at link time instead of being looked up by the loader at every start (1,600 symbols).
find_library(GAME_SQLITE_STATIC NAMES libsqlite3.a)
add_library(game_sqlite INTERFACE)
if(GAME_SQLITE_STATIC)
  set(static_sqlite "$<BOOL:$<TARGET_PROPERTY:GAME_STATIC_SQLITE>>")
  target_link_libraries(game_sqlite INTERFACE "$<$<NOT:${static_sqlite}>:SQLite::SQLite3>"
                        "$<${static_sqlite}:${GAME_SQLITE_STATIC}>" "$<${static_sqlite}:m>" "$<${static_sqlite}:Threads::Threads>"
                        "$<${static_sqlite}:${CMAKE_DL_LIBS}>")
  target_include_directories(game_sqlite INTERFACE $<TARGET_PROPERTY:SQLite::SQLite3,INTERFACE_INCLUDE_DIRECTORIES>)
else()
  target_link_libraries(game_sqlite INTERFACE SQLite::SQLite3)
endif()

# game_sources(<var> DIRS <folder>... [EXCLUDE <folder or file>...]): every .cpp below the folders,
# leaving out those below the EXCLUDE folders and the EXCLUDE files.
function(game_sources out)
  cmake_parse_arguments(GS "" "" "DIRS;EXCLUDE" ${ARGN})
  set(srcs "")
  foreach(d ${GS_DIRS})
    file(GLOB_RECURSE s CONFIGURE_DEPENDS "${d}/*.cpp")
    list(APPEND srcs ${s})
  endforeach()
  foreach(x ${GS_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "^${x}(/|$)")
  endforeach()
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# game_module(NAME <module> DIRS <folder>... [EXCLUDE <folder>...] [DEPS ...]): one module from every
# .cpp below the folders, leaving out those below the EXCLUDE folders (a subsystem's base/ folder
# belongs to the bases' module). Modules of engine/ go into `engine`, the others into `game`.
function(game_module)
  cmake_parse_arguments(GM "" "NAME" "DIRS;EXCLUDE;DEPS" ${ARGN})
  game_sources(srcs DIRS ${GM_DIRS} EXCLUDE ${GM_EXCLUDE})
  if(CMAKE_CURRENT_SOURCE_DIR MATCHES "^${CMAKE_SOURCE_DIR}/engine(/|$)")
    set(lib engine)
  else()
    set(lib game)
  endif()
  set_property(GLOBAL APPEND PROPERTY GAME_MODULES_${lib} ${GM_NAME})
  set_property(GLOBAL PROPERTY GAME_MODULE_LIB_${GM_NAME} ${lib})
  if(NOT srcs)
    add_library(${GM_NAME} INTERFACE)
    target_include_directories(${GM_NAME} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${GM_NAME} INTERFACE ${GM_DEPS})
    return()
  endif()
  add_library(${GM_NAME} OBJECT ${srcs})
  # Inline member functions (the field readers, std::function handlers and containers every
  # registration instantiates) stay inside the library: exported, each cost the loader a symbol
  # look-up at start-up. Nothing compares their addresses across the two libraries (the hook
  # defaults OverridesHook compares with are defined out of line).
  set_target_properties(${GM_NAME} PROPERTIES VISIBILITY_INLINES_HIDDEN ON)
  # The game's own objects carry line tables only (backtraces still name every file and line): the
  # full debug information took a quarter of a cold build's compile time and nine tenths of the
  # program's size. The tests' and benchmarks' objects keep it whole, so a failing test's own
  # frames show their variables; a Debug build keeps it everywhere.
  target_compile_options(${GM_NAME} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
  target_include_directories(${GM_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${GM_NAME} PUBLIC ${GM_DEPS})
  target_compile_definitions(${GM_NAME} PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}")
endfunction()

# game_library(<lib> [LINKS ...]): the shared library of every module recorded for it, linking LINKS.
function(game_library lib)
  cmake_parse_arguments(GL "" "" "LINKS" ${ARGN})
  get_property(mods GLOBAL PROPERTY GAME_MODULES_${lib})
  add_library(${lib} SHARED)
  target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
  # Direct links take the modules' objects; the modules' outside packages come with them.
  target_link_libraries(${lib} PRIVATE ${mods} PUBLIC ${GL_LINKS})
  # A call from inside the library (and every virtual table's entry) binds to the library's own
  # function at link time: the loader resolves tens of thousands fewer symbols at start-up. Data
  # is left alone, so a static in an inline function stays one object across the libraries.
  target_link_options(${lib} PRIVATE -Wl,-Bsymbolic-functions)
  # Only what the library's users use is exported, and the data that must stay one object across
  # the libraries and the executables (game_export_list); every other symbol is local, so a test
  # process's loader has tens of thousands fewer to enter and look up.
  set(exports ${CMAKE_BINARY_DIR}/${lib}.exports)
  target_link_options(${lib} PRIVATE LINKER:--version-script=${exports})
  set_property(TARGET ${lib} APPEND PROPERTY LINK_DEPENDS ${exports})
  # (A deferred call reads its arguments when it runs: the library's name goes in as text.)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL game_export_list [[${lib}]])")
  set_property(GLOBAL APPEND PROPERTY GAME_LIBRARIES ${lib})
  set_property(GLOBAL PROPERTY GAME_LIBRARY_LINKS_${lib} ${GL_LINKS})
endfunction()

# game_targets_below(<var> <dir>): every target made in the folder and the folders below it.
function(game_targets_below out dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    game_targets_below(below ${sub})
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# game_links_to(<var> <target> <lib>): whether the target links <lib>, directly or through what it links.
function(game_links_to out target lib)
  set(queue ${target})
  set(seen "")
  set(found OFF)
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(direct ${t} LINK_LIBRARIES)
    get_target_property(usage ${t} INTERFACE_LINK_LIBRARIES)
    foreach(l ${direct} ${usage})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
      if(l STREQUAL lib)
        set(found ON)
      elseif(TARGET ${l})
        list(APPEND queue ${l})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# game_module_objects(<var> <lib>): the object files of <lib>'s modules, as generator expressions.
function(game_module_objects out lib)
  get_property(mods GLOBAL PROPERTY GAME_MODULES_${lib})
  set(objects "")
  foreach(m ${mods})
    get_target_property(type ${m} TYPE)
    if(type STREQUAL "OBJECT_LIBRARY")
      list(APPEND objects "$<TARGET_OBJECTS:${m}>")
    endif()
  endforeach()
  set(${out} ${objects} PARENT_SCOPE)
endfunction()

# game_export_list(<lib>), run once every folder is read: the rule that writes <lib>'s version
# script from nm of its own objects, of its users' objects and of its peers' (scripts/export_list.py).
# Its users are found, not listed: every executable and library that links <lib>; its peers are the
# libraries it links. Ninja then remakes the list when a user's object changes (relinking the
# library only when the list does), and builds every user's objects before it links the library.
function(game_export_list lib)
  game_module_objects(own ${lib})
  get_property(libs GLOBAL PROPERTY GAME_LIBRARIES)
  set(peers "")
  foreach(other ${libs})
    game_links_to(links ${lib} ${other})
    if(links)
      game_module_objects(objects ${other})
      list(APPEND peers ${objects})
    endif()
  endforeach()
  game_targets_below(targets ${CMAKE_SOURCE_DIR})
  set(users "")
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(t STREQUAL lib OR NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY)$")
      continue()
    endif()
    game_links_to(links ${t} ${lib})
    if(NOT links)
      continue()
    endif()
    if(t IN_LIST libs)
      game_module_objects(objects ${t})  # the other library: its modules' objects are its own
      list(APPEND users ${objects})
    else()
      list(APPEND users "$<TARGET_OBJECTS:${t}>")
    endif()
  endforeach()
  set(exports ${CMAKE_BINARY_DIR}/${lib}.exports)
  foreach(part own users peers)
    file(GENERATE OUTPUT ${exports}.${part} CONTENT "$<JOIN:${${part}},\n>\n")
  endforeach()
  set(script ${CMAKE_SOURCE_DIR}/scripts/export_list.py)
  add_custom_command(OUTPUT ${exports}
                     COMMAND Python3::Interpreter ${script} ${CMAKE_NM} ${exports} ${exports}.own ${exports}.users ${exports}.peers
                     DEPENDS ${script} ${exports}.own ${exports}.users ${exports}.peers ${own} ${users} ${peers}
                     COMMENT "Listing what ${lib} exports" VERBATIM)
  add_custom_target(${lib}_exports DEPENDS ${exports})
endfunction()

# game_program(<exe>): the executable holds every module's objects itself instead of loading the
# two libraries. Inside one executable every reference to a class's table, type information or
# function is bound at link time; loaded from the libraries, each one was a symbol the loader had
# to look up by name at start-up (tens of thousands: the field readers' and handlers' type
# information above all). The tests and benchmarks keep the libraries (one link each, not thirty).
function(game_program exe)
  set(links "")
  foreach(lib engine game)
    get_property(mods GLOBAL PROPERTY GAME_MODULES_${lib})
    get_property(outside GLOBAL PROPERTY GAME_LIBRARY_LINKS_${lib})
    list(APPEND links ${mods} ${outside})
  endforeach()
  list(REMOVE_ITEM links engine game)
  list(REMOVE_DUPLICATES links)
  # libcrypto serves the program one digest (the bundle key's MD5): the archive's few objects for
  # it are linked in, ahead of the shared library, which is then not needed and not loaded (its
  # mapping and relocation cost every start more than the digest itself).
  find_library(GAME_CRYPTO_STATIC NAMES libcrypto.a)
  if(GAME_CRYPTO_STATIC)
    target_link_libraries(${exe} PRIVATE ${GAME_CRYPTO_STATIC})
    target_link_options(${exe} PRIVATE -Wl,--as-needed)
    set_property(TARGET ${exe} PROPERTY GAME_STATIC_CRYPTO ON)
  endif()
  target_link_libraries(${exe} PRIVATE ${links})
  set_target_properties(${exe} PROPERTIES GAME_STATIC_SQLITE ON)
  # Its own sources carry line tables only, as its modules' do (game_module).
  target_compile_options(${exe} PRIVATE $<$<CONFIG:RelWithDebInfo>:-g1>)
endfunction()

# game_libraries(<var> <lib or module>...): the names to link, a module standing for its library
# (linking a module's objects beside its library would load every class twice).
function(game_libraries out)
  set(res "")
  foreach(l ${ARGN})
    get_property(lib GLOBAL PROPERTY GAME_MODULE_LIB_${l})
    if(lib)
      list(APPEND res ${lib})
    else()
      list(APPEND res ${l})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES res)
  set(${out} ${res} PARENT_SCOPE)
endfunction()

# game_test(NAME <exe> DIRS <folder>... [EXCLUDE <folder>...] LIBS ...): one GoogleTest executable
# for the test folders of one module.
function(game_test)
  cmake_parse_arguments(GT "" "NAME" "DIRS;EXCLUDE;LIBS" ${ARGN})
  game_sources(srcs DIRS ${GT_DIRS} EXCLUDE ${GT_EXCLUDE})
  if(NOT srcs)
    return()
  endif()
  game_libraries(libs ${GT_LIBS})
  add_executable(${GT_NAME} ${srcs})
  target_link_libraries(${GT_NAME} PRIVATE ${libs} test_support GTest::gtest GTest::gtest_main)
  target_compile_definitions(${GT_NAME} PRIVATE GAME_ASSETS_DIR="${GAME_ASSETS_DIR}" GAME_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(${GT_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
