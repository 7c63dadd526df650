# Our own code builds with every warning as an error; Qt, SQLite and the test kits are system includes.
function(morvallin_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# Ninja's moc step reruns only when a file it scanned before changes, so a header with Q_OBJECT that a
# merge brings in would go unprocessed in an existing build folder. When the file list changes, the step's
# stamp is removed so that it runs again.
function(morvallin_rerun_moc_on_new_files target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt)
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL "${ARGN}")
    file(WRITE ${list_file} "${ARGN}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()

# One static library per source folder, made of every .cpp/.h in it and in its feature subfolders (which
# are for people, not for the linker: includes name the subfolder from the library's root).
#   morvallin_library(NAME DEPS dep... [PRIVATE_DEPS dep...])
# A folder with no sources yet becomes an interface library, so its dependants already link it.
function(morvallin_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    add_library(${name} STATIC ${sources} ${headers})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    morvallin_rerun_moc_on_new_files(${name} ${sources} ${headers})
    morvallin_warnings(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# One test program per library, made of every .cpp in its folder under tests/.
#   morvallin_tests(NAME LIBS lib... [GUI | APP] [TIMEOUT seconds] [SHARDS n])
# GUI programs run a QApplication on the offscreen platform; the others only a QCoreApplication,
# so a stray widget in a non-GUI library fails to link. APP programs, those of the program's own
# windows, run the program's application object, and a message box that no test scripted fails the
# test. A program still running after TIMEOUT seconds (default 1200, four times that when sanitized)
# fails, so that a test waiting on a window nobody closes ends the run instead of stalling it. SHARDS splits
# the program's tests into n runs that CTest may run side by side (GoogleTest's sharding), for programs whose
# tests mostly wait on the clock or a display rather than the processor.
function(morvallin_tests name)
  cmake_parse_arguments(ARG "GUI;APP" "TIMEOUT;SHARDS" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  set_property(GLOBAL APPEND PROPERTY MORVALLIN_TEST_PROGRAMS ${name})
  morvallin_rerun_moc_on_new_files(${name} ${sources})
  if(ARG_APP)
    target_link_libraries(${name} PRIVATE test_main_app)
  elseif(ARG_GUI)
    target_link_libraries(${name} PRIVATE test_main_gui)
  else()
    target_link_libraries(${name} PRIVATE test_main_core)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} test_support GTest::gmock)
  morvallin_warnings(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 1200)
  endif()
  set(environment "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
  if(MORVALLIN_SANITIZE)
    # Sanitized programs run several times slower.
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 4")
    list(APPEND environment "UBSAN_OPTIONS=print_stacktrace=1")
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT ${ARG_TIMEOUT})
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}_${shard} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT
      "${environment};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# Definitions naming folders or files of this checkout or build, for the source in the current folder that
# uses them: on a whole target they would change every file's compile command from one clone to another,
# and ccache, based at the checkout, would serve no other clone.
function(morvallin_path_definitions source)
  set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS ${ARGN})
endfunction()

# One benchmark program per file under bench/.
function(morvallin_benchmark name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
  morvallin_warnings(${name})
endfunction()

# Build speed for the whole tree, applied once every target exists (called last in the top CMakeLists).
# Libraries compile as unity files (morvallin_unity_sources). Nothing compiles over a precompiled header: one
# saves a file of a test program about a tenth of its time, but takes some 200 MB of disk per program, and
# its absolute paths keep ccache from serving the files that use it to a clone in another folder.
# A file whose file-local names clash with a neighbour's is kept out of its unity file in its folder's
# CMakeLists with the SKIP_UNITY_BUILD_INCLUSION source property.
function(morvallin_speed_up_build)
  if(NOT MORVALLIN_FAST_BUILD)
    return()
  endif()
  morvallin_collect_targets(targets ${PROJECT_SOURCE_DIR})
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(count GREATER_EQUAL 4)
      morvallin_unity_sources(${target} "${sources}" 16)
    endif()
  endforeach()
endfunction()

# The target's sources compiled in unity files of batch_size files each, skipping those marked
# SKIP_UNITY_BUILD_INCLUSION. Unlike CMake's own unity files, ours include the sources by paths relative
# to the unity file, so that every checkout writes the same text and ccache hits across checkouts.
function(morvallin_unity_sources target sources batch_size)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(unity_dir ${binary_dir}/${target}_unity)
  set(content "")
  set(in_batch 0)
  set(batch 0)
  foreach(source ${sources})
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir})
    get_source_file_property(skip ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    set_source_files_properties(${source} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    file(RELATIVE_PATH relative ${unity_dir} ${source})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR in_batch "${in_batch} + 1")
    if(in_batch EQUAL batch_size)
      morvallin_write_unity_file(${target} ${unity_dir}/unity_${batch}.cpp "${content}")
      set(content "")
      set(in_batch 0)
      math(EXPR batch "${batch} + 1")
    endif()
  endforeach()
  if(in_batch GREATER 0)
    morvallin_write_unity_file(${target} ${unity_dir}/unity_${batch}.cpp "${content}")
  endif()
endfunction()

# Written only when its text changes, so that a new configure does not rebuild the unchanged batches.
function(morvallin_write_unity_file target file content)
  file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
  target_sources(${target} PRIVATE ${file})
endfunction()

function(morvallin_collect_targets out dir)
  get_property(found DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    morvallin_collect_targets(below ${subdir})
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
