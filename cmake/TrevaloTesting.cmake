# trevalo_add_test(<name> SOURCES <files...> [LIBS <targets...>] [GUI]
#                  [RUNS_APART] [COST <seconds>] [ENVIRONMENT <VAR=value...>])
#
# Adds one Qt Test executable and registers it with CTest. A test marked GUI
# needs a display (widgets, OpenGL) and carries the label "gui": it runs on
# an Xvfb of its own with Mesa's software OpenGL, and in a home folder of its
# own unless ENVIRONMENT names one, so that GUI tests run side by side. Every
# other test is started with an empty DISPLAY and the "minimal" platform, so
# a logic test that reaches for a display by accident fails instead of
# passing only on a desktop.
# A test whose environment names a home (HOME or an XDG folder) in the build
# tree starts with those folders empty (tests/support/fresh-home.sh), so that
# a second run in the same tree finds nothing the first one saved.
# COST is the seconds a run takes on a busy machine, so that CTest starts
# the longest runs first on a fresh tree (later runs take the times of the
# last one).
# A GUI program marked RUNS_APART is not registered whole: its caller
# registers runs of its parts (trevalo_add_gui_run), each within its limit,
# and trevalo_add_runs_check that every part is in a run.
# A test's time limit: an hour in a sanitized tree, where the maps run
# several times slower.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
    set(TREVALO_TEST_TIMEOUT 3600)
else()
    set(TREVALO_TEST_TIMEOUT 600)
endif()

# The folders of a test's environment that are its home (HOME and the XDG
# folders) and lie in the build tree, joined by ':' as fresh-home.sh reads
# them; empty when there are none. A folder outside the build tree is never
# emptied.
function(trevalo_fresh_folders out)
    set(folders)
    foreach(entry IN LISTS ARGN)
        if(entry MATCHES "^(HOME|XDG_CONFIG_HOME|XDG_DATA_HOME|XDG_CACHE_HOME)=(/.+)$")
            set(folder "${CMAKE_MATCH_2}")
            string(FIND "${folder}" "${CMAKE_BINARY_DIR}/" at)
            if(at EQUAL 0)
                list(APPEND folders "${folder}")
            endif()
        endif()
    endforeach()
    string(REPLACE ";" ":" folders "${folders}")
    set(${out} "${folders}" PARENT_SCOPE)
endfunction()

function(trevalo_add_test name)
    cmake_parse_arguments(ARG "GUI;RUNS_APART" "COST" "SOURCES;LIBS;ENVIRONMENT" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ${ARG_LIBS})
    target_compile_definitions(${name} PRIVATE
        TREVALO_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
        TREVALO_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
    if(ARG_GUI AND ARG_RUNS_APART)
        return()
    elseif(ARG_GUI)
        trevalo_add_gui_run(${name} ${name} COST ${ARG_COST} ENVIRONMENT ${ARG_ENVIRONMENT})
    else()
        set(env ${ARG_ENVIRONMENT})
        list(APPEND env "DISPLAY=" "QT_QPA_PLATFORM=minimal")
        trevalo_fresh_folders(fresh ${env})
        if(fresh)
            list(APPEND env "TREVALO_FRESH_FOLDERS=${fresh}")
            add_test(NAME ${name}
                COMMAND "${PROJECT_SOURCE_DIR}/tests/support/fresh-home.sh" "$<TARGET_FILE:${name}>")
        else()
            add_test(NAME ${name} COMMAND ${name})
        endif()
        set_tests_properties(${name} PROPERTIES LABELS "logic" ENVIRONMENT "${env}" TIMEOUT ${TREVALO_TEST_TIMEOUT})
    endif()
endfunction()

# trevalo_add_gui_run(<test name> <executable target> [ARGS <arguments...>]
#                     [COST <seconds>] [PROCESSORS <count>]
#                     [ENVIRONMENT <VAR=value...>])
#
# Registers a run of a GUI test executable, the test itself or another run
# of it (another scale factor, a subset of its functions): its own Xvfb
# through tests/support/own-display.sh, Mesa's software OpenGL, and the home
# folder <test name>_home in the build tree unless ENVIRONMENT sets HOME,
# emptied before each run.
# Another run of a program writes its review pictures into a folder of its
# own (TREVALO_REVIEW_RUN, tests/support/ReviewPictures.h).
# PROCESSORS is the slots of CTest's --parallel a run takes: a run that
# keeps a second program of its own alive beside it (a start of the staged
# program) counts it, so that runs side by side stay within the machine's
# memory.
function(trevalo_add_gui_run name target)
    cmake_parse_arguments(ARG "" "COST;PROCESSORS" "ARGS;ENVIRONMENT" ${ARGN})
    set(env ${ARG_ENVIRONMENT})
    list(FILTER env INCLUDE REGEX "^HOME=")
    if(NOT env)
        set(home "${CMAKE_CURRENT_BINARY_DIR}/${name}_home")
        list(APPEND ARG_ENVIRONMENT "HOME=${home}" "XDG_CONFIG_HOME=${home}/config"
            "XDG_DATA_HOME=${home}/data")
    endif()
    set(env ${ARG_ENVIRONMENT})
    list(FILTER env INCLUDE REGEX "^XDG_CACHE_HOME=")
    if(NOT env)
        list(APPEND ARG_ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}_home/cache")
    endif()
    if(NOT name STREQUAL target)
        list(APPEND ARG_ENVIRONMENT "TREVALO_REVIEW_RUN=${name}")
    endif()
    trevalo_fresh_folders(fresh ${ARG_ENVIRONMENT})
    list(APPEND ARG_ENVIRONMENT "TREVALO_FRESH_FOLDERS=${fresh}")
    add_test(NAME ${name}
        COMMAND "${PROJECT_SOURCE_DIR}/tests/support/own-display.sh"
            "${PROJECT_SOURCE_DIR}/tests/support/fresh-home.sh" "$<TARGET_FILE:${target}>" ${ARG_ARGS})
    list(APPEND ARG_ENVIRONMENT "LIBGL_ALWAYS_SOFTWARE=1")
    set_tests_properties(${name} PROPERTIES LABELS "gui" ENVIRONMENT "${ARG_ENVIRONMENT}" TIMEOUT ${TREVALO_TEST_TIMEOUT})
    if(ARG_COST)
        set_tests_properties(${name} PROPERTIES COST ${ARG_COST})
    endif()
    if(ARG_PROCESSORS)
        set_tests_properties(${name} PROPERTIES PROCESSORS ${ARG_PROCESSORS})
    endif()
endfunction()

# trevalo_add_runs_check(<test name> <executable target> <functions...>)
#
# Registers the check that the test functions of a GUI program registered
# in runs of its parts are the functions given, those the runs name: a
# function added to the program and to no run fails it.
function(trevalo_add_runs_check name target)
    set(home "${CMAKE_CURRENT_BINARY_DIR}/${name}_home")
    set(env "HOME=${home}" "XDG_CONFIG_HOME=${home}/config" "XDG_DATA_HOME=${home}/data"
        "XDG_CACHE_HOME=${home}/cache")
    trevalo_fresh_folders(fresh ${env})
    list(APPEND env "TREVALO_FRESH_FOLDERS=${fresh}" "LIBGL_ALWAYS_SOFTWARE=1")
    add_test(NAME ${name}
        COMMAND "${PROJECT_SOURCE_DIR}/tests/support/own-display.sh"
            "${PROJECT_SOURCE_DIR}/tests/support/fresh-home.sh"
            "${PROJECT_SOURCE_DIR}/tests/support/check-runs.sh" "$<TARGET_FILE:${target}>" ${ARGN})
    set_tests_properties(${name} PROPERTIES LABELS "gui" ENVIRONMENT "${env}" TIMEOUT 120)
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
