# Host build of the portable sources: unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the file-reader fuzz targets.
option(ZV_FUZZ "Build libFuzzer targets (clang)" OFF)
option(ZV_SANITIZE "Build with AddressSanitizer and UBSan" ON)

if(NOT ZV_SANITIZE)
  set(ZV_SAN)
elseif(ZV_FUZZ)
  set(ZV_SAN -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
else()
  set(ZV_SAN -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
endif()

add_library(zvportable STATIC ${ZV_PORTABLE_SOURCES})
target_include_directories(zvportable PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(zvportable PUBLIC ${ZV_SAN})
target_link_options(zvportable PUBLIC ${ZV_SAN})

if(ZV_FUZZ)
  file(GLOB ZV_FUZZERS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*.cpp)
  set(ZV_FUZZ_SECONDS 30 CACHE STRING "Seconds each fuzz target runs in make test")
  # make fuzzbuild configures a converted copy of the tree (build/fuzz/src-tree)
  # that holds no tools/: the runner then comes from the checkout itself.
  set(ZV_TOOLS_DIR "" CACHE PATH "tools/ of the checkout, for a converted tree elsewhere")
  find_file(ZV_FUZZ_RUN fuzz-run.sh
    PATHS ${ZV_TOOLS_DIR} ${CMAKE_SOURCE_DIR}/tools ${CMAKE_SOURCE_DIR}/../../../tools NO_DEFAULT_PATH REQUIRED)
  foreach(f ${ZV_FUZZERS})
    get_filename_component(name ${f} NAME_WE)
    add_executable(${name} ${f})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(${name} PRIVATE zvportable)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${name})
    add_test(NAME ${name}
      COMMAND bash ${ZV_FUZZ_RUN} $<TARGET_FILE:${name}> ${corpus} ${ZV_FUZZ_SECONDS})
  endforeach()
else()
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  file(GLOB ZV_NATIVE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/native/*.cpp)
  if(ZV_NATIVE_TESTS)
    add_executable(zv_native_tests ${ZV_NATIVE_TESTS})
    target_include_directories(zv_native_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
    target_link_libraries(zv_native_tests PRIVATE zvportable gtest gtest_main)
    # With ZV_RESULTS set (make test) the cases are reported as XML for the summary.
    add_test(NAME native_unit COMMAND sh -c "exec \"$0\" \${ZV_RESULTS:+--gtest_output=xml:\$ZV_RESULTS/native_unit.xml}"
             $<TARGET_FILE:zv_native_tests>)
    set_tests_properties(native_unit PROPERTIES ENVIRONMENT
      "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1;ZV_FIXTURES=${CMAKE_SOURCE_DIR}/tests/fixtures")
  endif()
  file(GLOB ZV_NATIVE_BENCH CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/native/*.cpp)
  foreach(b ${ZV_NATIVE_BENCH})
    get_filename_component(name ${b} NAME_WE)
    add_executable(${name} ${b})
    target_link_libraries(${name} PRIVATE zvportable)
  endforeach()
endif()
