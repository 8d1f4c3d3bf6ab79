# The program, its Wine-run unit tests and the end-to-end driver.
enable_language(RC)
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001")
add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX STRICT _WIN32_WINNT=0x0601)
if(NOT MSVC)
  set(ZV_STATIC -static -static-libgcc -static-libstdc++)
endif()
# The COM libraries, the common controls and shlwapi are bound at their
# first call, not when the program loads: under Wine each costs a start
# tens of milliseconds, and a start needs none of them before its panels
# show. The delay-import libraries are made from the toolchain's import
# libraries once, when the build is configured.
set(ZV_DELAY_LIBS)
foreach(lib comctl32 ole32 shlwapi)
  find_library(ZV_IMPORT_${lib} ${lib} REQUIRED)
  set(def ${CMAKE_BINARY_DIR}/delay/${lib}.def)
  set(out ${CMAKE_BINARY_DIR}/delay/lib${lib}-delay.a)
  if(NOT EXISTS ${out})
    execute_process(COMMAND ${CMAKE_NM} ${ZV_IMPORT_${lib}} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${CMAKE_NM} cannot read ${ZV_IMPORT_${lib}}")
    endif()
    string(REGEX MATCHALL "[ \t]I __imp_[A-Za-z0-9_@?$]+" imports "${symbols}")
    string(REGEX REPLACE "[ \t]I __imp_" "" imports "${imports}")
    list(REMOVE_DUPLICATES imports)
    string(TOUPPER ${lib} upper)
    string(REPLACE ";" "\n" lines "${imports}")
    file(WRITE ${def} "LIBRARY ${upper}.dll\nEXPORTS\n${lines}\n")
    execute_process(COMMAND ${CMAKE_DLLTOOL} --input-def ${def} --output-delaylib ${out} RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${CMAKE_DLLTOOL} cannot make the delay-import library of ${lib}")
    endif()
  endif()
  list(APPEND ZV_DELAY_LIBS ${out})
endforeach()
set(ZV_WIN_LIBS ${ZV_DELAY_LIBS} shell32 oleaut32 uuid comdlg32 gdi32 user32 advapi32 msimg32)

add_library(zvcore STATIC ${ZV_ALL_SOURCES})
target_include_directories(zvcore PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(zvcore PUBLIC ${ZV_WIN_LIBS})

file(GLOB ZV_RC ${CMAKE_SOURCE_DIR}/src/res/*.rc)
add_executable(Zentrova WIN32 ${CMAKE_SOURCE_DIR}/src/app/Main.cpp ${ZV_RC})
target_link_libraries(Zentrova PRIVATE zvcore ${ZV_STATIC})
if(NOT MSVC)
  target_link_options(Zentrova PRIVATE -municode)
endif()
set_target_properties(Zentrova PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
# The debug information goes to Zentrova.exe.debug beside the program (a
# debugger finds it by the link left in the program): Wine reads the whole
# image into memory at every start, 18 MB of it otherwise.
add_custom_command(TARGET Zentrova POST_BUILD
  COMMAND ${CMAKE_OBJCOPY} --only-keep-debug Zentrova.exe Zentrova.exe.debug
  COMMAND ${CMAKE_OBJCOPY} --strip-debug --add-gnu-debuglink=Zentrova.exe.debug Zentrova.exe
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR} VERBATIM)
# The help pages sit beside the program, where the help command looks for
# them. Listing them as link dependencies relinks the program when only a page
# changed, so the copy after the build never lags behind the sources.
file(GLOB ZV_HELP_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/res/HelpHtml/*)
set_property(TARGET Zentrova APPEND PROPERTY LINK_DEPENDS ${ZV_HELP_PAGES})
add_custom_command(TARGET Zentrova POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/src/res/HelpHtml ${CMAKE_BINARY_DIR}/HelpHtml
  VERBATIM)

# GoogleTest from the sources Debian ships, built with this toolchain.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(ZV_WINE_RUN ${CMAKE_SOURCE_DIR}/tools/wine-run.sh)

file(GLOB ZV_WINE_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/wine/*.cpp)
if(ZV_WINE_TESTS)
  # The driver's window, input and screenshot helpers serve the tests of
  # real windows too.
  add_executable(zv_wine_tests ${ZV_WINE_TESTS} ${CMAKE_SOURCE_DIR}/tests/e2e/Driver.cpp ${ZV_RC})
  target_include_directories(zv_wine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(zv_wine_tests PRIVATE zvcore gtest gtest_main ${ZV_STATIC})
  target_link_options(zv_wine_tests PRIVATE -mconsole)
  add_test(NAME wine_unit COMMAND ${ZV_WINE_RUN} $<TARGET_FILE:zv_wine_tests>)
  set_tests_properties(wine_unit PROPERTIES ENVIRONMENT ZV_TEST_NAME=wine_unit)
endif()

# End-to-end driver: runs beside the real program and drives it like a user.
file(GLOB ZV_E2E_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
if(ZV_E2E_SOURCES)
  add_executable(zv_e2e ${ZV_E2E_SOURCES} ${ZV_RC})
  target_include_directories(zv_e2e PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(zv_e2e PRIVATE zvcore gtest ${ZV_STATIC})
  target_link_options(zv_e2e PRIVATE -mconsole)
  foreach(loc C.UTF-8 ja_JP.UTF-8)
    add_test(NAME e2e_${loc} COMMAND ${CMAKE_SOURCE_DIR}/tools/e2e-run.sh ${loc}
             $<TARGET_FILE:zv_e2e> $<TARGET_FILE:Zentrova>)
    set_tests_properties(e2e_${loc} PROPERTIES RESOURCE_LOCK wineprefix_e2e_${loc})
  endforeach()
endif()

# Small helper programs the tests launch (a recorder of its own command line).
file(GLOB ZV_TEST_PROGRAMS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/programs/*.cpp)
foreach(p ${ZV_TEST_PROGRAMS})
  get_filename_component(name ${p} NAME_WE)
  add_executable(${name} ${p})
  # A program may carry resources of its own (an icon) in <name>.rc.
  get_filename_component(dir ${p} DIRECTORY)
  if(EXISTS ${dir}/${name}.rc)
    target_sources(${name} PRIVATE ${dir}/${name}.rc)
  endif()
  # The stand-in that buttons launch is a windowed program, as the programs
  # users register are: a console of its own would take the focus.
  if(name STREQUAL "recordargs")
    set_target_properties(${name} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  target_link_libraries(${name} PRIVATE ${ZV_STATIC})
  if(NOT MSVC)
    target_link_options(${name} PRIVATE -municode)
  endif()
endforeach()

file(GLOB ZV_BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/win/*.cpp)
foreach(b ${ZV_BENCH_SOURCES})
  get_filename_component(name ${b} NAME_WE)
  # The benchmarks of windows need their dialog templates.
  add_executable(${name} ${b} ${ZV_RC})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE zvcore psapi ${ZV_STATIC})
  target_link_options(${name} PRIVATE -mconsole)
endforeach()

# The gallery of every panel look, rendered to pictures by make gallery.
file(GLOB ZV_GALLERY_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/gallery/*.cpp)
if(ZV_GALLERY_SOURCES)
  add_executable(RenderGallery ${ZV_GALLERY_SOURCES} ${ZV_RC})
  target_include_directories(RenderGallery PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(RenderGallery PRIVATE zvcore ${ZV_STATIC})
  if(NOT MSVC)
    target_link_options(RenderGallery PRIVATE -mconsole)
  endif()
endif()
