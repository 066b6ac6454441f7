# Installs the build into a fresh prefix, other than the one it was configured for, and checks
# what a desktop needs of it: a valid menu entry, the icon in every size, and a binary that finds
# its content beside it, away from the source tree.
# cmake -DBUILD=<build dir> -DPREFIX=<scratch prefix> -P desktop_install_check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

set(entry ${PREFIX}/share/applications/org.pelloran.Pelloran.desktop)
execute_process(COMMAND desktop-file-validate ${entry} RESULT_VARIABLE result OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT result EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()

if(NOT EXISTS ${PREFIX}/share/icons/hicolor/scalable/apps/org.pelloran.Pelloran.svg)
  message(FATAL_ERROR "no scalable icon")
endif()
foreach(size 48 64 128 256)
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/org.pelloran.Pelloran.png)
  if(NOT EXISTS ${png})
    message(FATAL_ERROR "no ${size} px icon")
  endif()
  # The PNG header's width and height, big-endian, from byte 16.
  file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
  math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${expected}" 2 -1 digits)
  string(LENGTH "${digits}" length)
  math(EXPR pad "8 - ${length}")
  string(REPEAT "0" ${pad} zeros)
  if(NOT header STREQUAL "${zeros}${digits}${zeros}${digits}")
    message(FATAL_ERROR "${png} is not ${size}×${size}: ${header}")
  endif()
endforeach()

execute_process(COMMAND ${PREFIX}/games/pelloran --version WORKING_DIRECTORY /
                RESULT_VARIABLE result OUTPUT_VARIABLE version)
if(NOT result EQUAL 0 OR NOT version MATCHES "^Pelloran [0-9]+\\.[0-9]+")
  message(FATAL_ERROR "--version said: ${version}")
endif()
if(NOT version MATCHES "content: ${PREFIX}/share/games/pelloran\n")
  message(FATAL_ERROR "the installed game does not read its installed content: ${version}")
endif()
execute_process(COMMAND ${PREFIX}/games/pelloran --headless --frames 30 --data-dir ${PREFIX}/data
                WORKING_DIRECTORY ${PREFIX} RESULT_VARIABLE result ERROR_VARIABLE said)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed game did not run: ${said}")
endif()
