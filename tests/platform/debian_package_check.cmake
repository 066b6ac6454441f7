# Makes the Debian package from a built tree, has lintian check it, unpacks it into a scratch
# folder and starts the game from there: the layout Debian wants, valid menu entry and metainfo,
# no path of the source tree in the binary, and content found beside the unpacked binary alone.
# cmake -DBUILD=<build dir> -DSOURCE=<source dir> -DWORK=<scratch dir> -P debian_package_check.cmake
file(REMOVE_RECURSE ${WORK})

function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${what} failed (${result}):\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run("cpack" ${CMAKE_CPACK_COMMAND} --config ${BUILD}/CPackConfig.cmake -B ${WORK}/out)
file(GLOB debs ${WORK}/out/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()

find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is not installed (scripts/setup installs it)")
endif()
run("lintian" ${LINTIAN} --fail-on error ${debs})

set(root ${WORK}/root)
run("dpkg-deb -x" dpkg-deb -x ${debs} ${root})
foreach(path usr/games/pelloran usr/share/games/pelloran/levels/2.json usr/share/games/pelloran/scenes/MainMenu.json
             usr/share/applications/org.pelloran.Pelloran.desktop usr/share/metainfo/org.pelloran.Pelloran.metainfo.xml
             usr/share/icons/hicolor/scalable/apps/org.pelloran.Pelloran.svg
             usr/share/icons/hicolor/256x256/apps/org.pelloran.Pelloran.png usr/share/man/man6/pelloran.6.gz
             usr/share/doc/pelloran/copyright usr/share/doc/pelloran/changelog.gz)
  if(NOT EXISTS ${root}/${path})
    message(FATAL_ERROR "the package has no /${path}")
  endif()
endforeach()
file(GLOB_RECURSE developer_files ${root}/usr/share/games/pelloran/*.md ${root}/usr/share/games/pelloran/levels/gallery/*)
if(developer_files)
  message(FATAL_ERROR "the package carries files nothing reads: ${developer_files}")
endif()

run("desktop-file-validate" desktop-file-validate ${root}/usr/share/applications/org.pelloran.Pelloran.desktop)
if(NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${out}")
endif()
run("appstreamcli validate" appstreamcli validate --no-net ${root}/usr/share/metainfo/org.pelloran.Pelloran.metainfo.xml)

# The man page is the game's --help: every flag is in it.
run("gzip -dc" gzip -dc ${root}/usr/share/man/man6/pelloran.6.gz)
foreach(flag headless scene frames content export-progress version)
  string(REPLACE "-" "\\-" escaped "--${flag}")
  string(FIND "${out}" "${escaped}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the man page does not name --${flag}")
  endif()
endforeach()

string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_pattern "${SOURCE}")
file(STRINGS ${root}/usr/games/pelloran source_paths REGEX "${source_pattern}")
if(source_paths)
  message(FATAL_ERROR "the binary names the source tree: ${source_paths}")
endif()

set(game ${root}/usr/games/pelloran)
run("--version" ${game} --version)
if(NOT out MATCHES "content: ${root}/usr/share/games/pelloran\n")
  message(FATAL_ERROR "the unpacked game does not read its own content: ${out}")
endif()
file(MAKE_DIRECTORY ${WORK}/elsewhere)
execute_process(COMMAND ${game} --headless --scene LEVEL2 --frames 60 --data-dir ${WORK}/data
                        --screenshot ${WORK}/level2.png
                WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/level2.png)
  message(FATAL_ERROR "the unpacked game did not play level 2 (${result}): ${err}")
endif()
if(NOT err STREQUAL "")
  message(FATAL_ERROR "a clean start wrote to stderr: ${err}")
endif()
