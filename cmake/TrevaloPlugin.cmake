# trevalo_add_series_plugin(<name> SOURCES <files...> [OUTPUT_DIRECTORY <dir>])
#
# Builds one loudspeaker-series plug-in as a Qt plug-in module. It compiles
# in its own copy of the descriptor library (and of TrevaloCommon below it);
# the linker hides that copy's symbols so that the plug-in never binds to
# the host's copy at load time (each deliverable keeps its own
# function-static grids and providers).
#
# A plug-in named after a sheet data/series/<name>.json is a series on the
# shared frame: it links the series frame, compiles in the resources
# generated from its sheet (with <name>SeriesData.h) and is listed in the
# global property TREVALO_SERIES_FRAME_PLUGINS for the tests that load every
# series.
function(trevalo_add_series_plugin name)
    cmake_parse_arguments(ARG "" "OUTPUT_DIRECTORY" "SOURCES" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    # The example projects are built with every staged series.
    if(NOT ARG_OUTPUT_DIRECTORY)
        set_property(GLOBAL APPEND PROPERTY TREVALO_SERIES_PLUGINS ${name})
    endif()
    target_link_libraries(${name} PRIVATE TrevaloDescriptors)
    target_link_options(${name} PRIVATE "LINKER:--exclude-libs,ALL")
    target_compile_definitions(${name} PRIVATE QT_PLUGIN QT_SHARED)
    if(TARGET TrevaloSeriesResources_${name})
        target_link_libraries(${name} PRIVATE TrevaloSeriesFrame)
        trevalo_series_resources(${name} ${name})
        set_property(GLOBAL APPEND PROPERTY TREVALO_SERIES_FRAME_PLUGINS ${name})
    endif()
    if(NOT ARG_OUTPUT_DIRECTORY)
        set(ARG_OUTPUT_DIRECTORY "${TREVALO_STAGE_PLUGIN_DIR}")
    endif()
    set_target_properties(${name} PROPERTIES
        PREFIX "lib"
        LIBRARY_OUTPUT_DIRECTORY "${ARG_OUTPUT_DIRECTORY}")
endfunction()
