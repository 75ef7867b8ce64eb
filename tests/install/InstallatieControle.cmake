# Installs the build into a scratch tree as `make install DESTDIR=…` would, then checks its layout
# and lets desktop-file-validate judge the desktop entry.
set(doel "${SCRATCH}/root")
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${doel} ${CMAKE_COMMAND} --install "${BUILD}"
                        --prefix /usr/local
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc})")
endif()
foreach(pad bin/dagrol lib/dagrol/dagrol share/applications/dagrol.desktop
            share/icons/hicolor/scalable/apps/dagrol.svg)
  if(NOT EXISTS "${doel}/usr/local/${pad}")
    message(FATAL_ERROR "missing after install: ${pad}")
  endif()
endforeach()
file(READ "${doel}/usr/local/lib/systemd/system/dagrol-dienst.service" eenheid)
if(NOT eenheid MATCHES "ExecStart=/usr/local/lib/dagrol/dagrol --dienst")
  message(FATAL_ERROR "the service unit does not start the installed program: ${eenheid}")
endif()
file(READ_SYMLINK "${doel}/usr/local/bin/dagrol" link)
if(NOT link STREQUAL "../lib/dagrol/dagrol")
  message(FATAL_ERROR "bin/dagrol points to ${link}")
endif()
find_program(VALIDATE desktop-file-validate)
if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is not installed (package desktop-file-utils)")
endif()
execute_process(COMMAND ${VALIDATE} "${doel}/usr/local/share/applications/dagrol.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE uit ERROR_VARIABLE uit)
if(NOT rc EQUAL 0 OR NOT uit STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${uit}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
