# One static library per source folder. Sources are picked up by glob so that
# adding a file needs no edit here; CONFIGURE_DEPENDS re-globs on every build.
function(zerafin_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(_srcs)
  foreach(_d ${ARG_DIRS})
    file(GLOB_RECURSE _s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${_d}/*.cpp)
    list(APPEND _srcs ${_s})
  endforeach()
  foreach(_x ${ARG_EXCLUDE})
    list(FILTER _srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${_x}/")
  endforeach()
  if(NOT _srcs)
    # A folder with headers only still gets a real static library, so that the
    # libraries can name each other freely (static libraries may form cycles).
    set(_empty ${CMAKE_BINARY_DIR}/empty/${name}.cpp)
    file(WRITE ${_empty} "")
    set(_srcs ${_empty})
  endif()
  add_library(${name} STATIC ${_srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per folder under tests/, each test registered with ctest.
function(zerafin_test_suite name dir)
  cmake_parse_arguments(ARG "" "ENV" "DEPS" ${ARGN})
  file(GLOB_RECURSE _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZERAFIN_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    ZERAFIN_TEST_BINARY_DIR="${CMAKE_BINARY_DIR}"
    ZERAFIN_TEST_ASSETS_DIR="${ZERAFIN_ASSETS_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120
    ENVIRONMENT "${ARG_ENV}")
endfunction()

# One benchmark executable per source file under bench/<dir>.
function(zerafin_benchmarks dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(_src ${_srcs})
    get_filename_component(_n ${_src} NAME_WE)
    add_executable(bench_${_n} ${_src})
    set_target_properties(bench_${_n} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
    target_include_directories(bench_${_n} PRIVATE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(bench_${_n} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
    target_compile_definitions(bench_${_n} PRIVATE
      ZERAFIN_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      ZERAFIN_TEST_ASSETS_DIR="${ZERAFIN_ASSETS_DIR}")
    set_property(GLOBAL APPEND PROPERTY ZERAFIN_BENCHMARKS bench_${_n})
  endforeach()
endfunction()
