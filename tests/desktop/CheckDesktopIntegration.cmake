# Installs the "desktop" component into a scratch prefix, then lets
# update-mime-database compile the types and checks that every project-file
# suffix maps to its type and that the desktop entry opens those types.

# Runs the command and fails with the message when it does not succeed.
function(run_or_fail failure)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${failure}")
    endif()
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
run_or_fail("install of the desktop component failed"
    "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${WORK_DIR}" --component desktop)
set(share "${WORK_DIR}/share")
foreach(file applications/trevalo.desktop mime/packages/trevalo.xml icons/hicolor/scalable/apps/trevalo.svg)
    if(NOT EXISTS "${share}/${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()

find_program(XMLLINT xmllint)
if(XMLLINT)
    run_or_fail("trevalo.xml is not well-formed" "${XMLLINT}" --noout "${share}/mime/packages/trevalo.xml")
endif()

find_program(UPDATE_MIME update-mime-database)
if(UPDATE_MIME)
    run_or_fail("update-mime-database rejected trevalo.xml" "${UPDATE_MIME}" "${share}/mime")
    file(READ "${share}/mime/globs2" globs)
    foreach(pair "application/x-trevalo-project:\\*\\.kvpr" "application/x-trevalo-project-kvjx2:\\*\\.kvjx2"
            "application/x-trevalo-project-xml:\\*\\.kvjx\n" "application/x-trevalo-project-xml:\\*\\.kvjxv")
        if(NOT globs MATCHES "${pair}")
            message(FATAL_ERROR "no glob ${pair} in the compiled MIME database")
        endif()
    endforeach()
endif()

file(READ "${share}/applications/trevalo.desktop" entry)
foreach(type application/x-trevalo-project application/x-trevalo-project-kvjx2 application/x-trevalo-project-xml)
    if(NOT entry MATCHES "MimeType=[^\n]*${type};")
        message(FATAL_ERROR "the desktop entry does not open ${type}")
    endif()
endforeach()
if(NOT entry MATCHES "\nExec=Trevalo %f\n")
    message(FATAL_ERROR "the desktop entry does not pass the file to Trevalo")
endif()
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    run_or_fail("desktop-file-validate rejected trevalo.desktop"
        "${DESKTOP_FILE_VALIDATE}" "${share}/applications/trevalo.desktop")
endif()
