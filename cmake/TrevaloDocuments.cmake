# trevalo_add_shipped_document(<target> <html files...>): stages each HTML
# document into the stage's Docs folder together with its PDF form (same
# base name), which DocumentPdfWriter makes at build time.
function(trevalo_add_shipped_document target)
    set(docs_dir "${TREVALO_STAGE_DIR}/Docs")
    set(outputs "")
    foreach(source IN LISTS ARGN)
        get_filename_component(name "${source}" NAME)
        get_filename_component(base "${source}" NAME_WE)
        set(staged_html "${docs_dir}/${name}")
        set(staged_pdf "${docs_dir}/${base}.pdf")
        add_custom_command(OUTPUT "${staged_html}" "${staged_pdf}"
            COMMAND "${CMAKE_COMMAND}" -E make_directory "${docs_dir}"
            COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${source}" "${staged_html}"
            COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen
                "$<TARGET_FILE:DocumentPdfWriter>" "${source}" "${staged_pdf}"
            DEPENDS "${source}" DocumentPdfWriter
            COMMENT "Staging ${name} and its PDF"
            VERBATIM)
        list(APPEND outputs "${staged_html}" "${staged_pdf}")
    endforeach()
    add_custom_target(${target} ALL DEPENDS ${outputs})
endfunction()
