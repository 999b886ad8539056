# trevalo_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI]
#                  [ENVIRONMENT <VAR=value...>])
#
# Adds one Qt Test executable and registers it with CTest. A test marked GUI
# needs a display (widgets, OpenGL) and carries the label "gui"; the test
# script runs CTest under xvfb-run. The GUI tests share that one X server
# and its keyboard focus, so they take turns on it. Every other test is started with an
# empty DISPLAY and the "minimal" platform, so a logic test that reaches for
# a display by accident fails instead of passing only on a desktop.
function(trevalo_add_test name)
    cmake_parse_arguments(ARG "GUI" "" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        TREVALO_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        TREVALO_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    add_test(NAME ${name} COMMAND ${name})
    set(env ${ARG_ENVIRONMENT})
    if(ARG_GUI)
        set_tests_properties(${name} PROPERTIES LABELS "gui" RESOURCE_LOCK trevalo_x_display)
        list(APPEND env "LIBGL_ALWAYS_SOFTWARE=1")
    else()
        set_tests_properties(${name} PROPERTIES LABELS "logic")
        list(APPEND env "DISPLAY=" "QT_QPA_PLATFORM=minimal")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

# trevalo_add_fuzz_seeds(<target> <folder> [DEPENDS <build targets...>]
#                        [FIXTURES <test fixtures...>])
#
# Adds a folder of seed inputs to a fuzz target of tests/fuzz (for example
# "projectfile"): the replay test runs over it and the fuzzers start from
# it. DEPENDS names the build targets that write the folder; FIXTURES the
# CTest fixtures that write it when the tests run. Call it from any test
# folder: tests/fuzz is read after all the others.
function(trevalo_add_fuzz_seeds target folder)
    cmake_parse_arguments(ARG "" "" "DEPENDS;FIXTURES" ${ARGN})
    set_property(GLOBAL APPEND PROPERTY TREVALO_FUZZ_SEEDS_${target} "${folder}")
    set_property(GLOBAL APPEND PROPERTY TREVALO_FUZZ_SEED_DEPENDS_${target} ${ARG_DEPENDS})
    set_property(GLOBAL APPEND PROPERTY TREVALO_FUZZ_SEED_FIXTURES_${target} ${ARG_FIXTURES})
endfunction()
