# trevalo_add_series_plugin(<name> SOURCES <files...> [SERIES <Series>]
#                           [OUTPUT_DIRECTORY <dir>])
#
# Builds one loudspeaker-series plug-in as a Qt plug-in module. It compiles
# in its own copy of the descriptor library (and of TrevaloCommon below it);
# the linker hides that copy's symbols so that the plug-in never binds to
# the host's copy at load time (each deliverable keeps its own
# function-static grids and providers).
#
# With SERIES the plug-in is a real series: it links the shared series frame
# and compiles in the resources generated from data/series/<Series>.json,
# and it is staged into the stage's PlugIns folder unless OUTPUT_DIRECTORY
# says otherwise.
function(trevalo_add_series_plugin name)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY;SERIES" "SOURCES" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    if(ARG_SERIES)
        target_link_libraries(${name} PRIVATE TrevaloSeriesFrame)
        trevalo_series_resources(${name} ${ARG_SERIES})
        set_property(GLOBAL APPEND PROPERTY TREVALO_SERIES_PLUGINS ${name})
    endif()
    target_link_libraries(${name} PRIVATE TrevaloDescriptors)
    target_link_options(${name} PRIVATE "LINKER:--exclude-libs,ALL")
    target_compile_definitions(${name} PRIVATE QT_PLUGIN QT_SHARED)
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY "${TREVALO_STAGE_PLUGIN_DIR}")
    endif()
    set_target_properties(${name} PROPERTIES
        PREFIX "lib"
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
endfunction()
