# `cmake --install`: the game, its content, and what a desktop and a distribution want of it (menu
# entry, icons, AppStream metainfo, man page, licences). The layout is Debian's for games: the
# binary in games/, the content in share/games/pelloran (PELLORAN_INSTALL_BINDIR and _CONTENTDIR).
set(PELLORAN_APP_ID org.pelloran.Pelloran)
set(desktop_dir ${CMAKE_SOURCE_DIR}/platform/desktop)
# The release the metainfo names last: it dates the man page, so two builds of it are the same.
set(PELLORAN_RELEASE_EPOCH 1798934400)

set(PELLORAN_ICON_SIZES 48 64 128 256)
set(icon_svg ${CMAKE_SOURCE_DIR}/content/art/icon.svg)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_pngs "")
foreach(size ${PELLORAN_ICON_SIZES})
  list(APPEND icon_pngs ${icon_dir}/pelloran-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_pngs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
  COMMAND iconmaker ${icon_svg} ${icon_dir} ${PELLORAN_ICON_SIZES}
  DEPENDS iconmaker ${icon_svg}
  COMMENT "Rendering the game's icon")

# Debian wants the changelog and the man page compressed, without a time stamp in the gzip header.
set(changelog_gz ${CMAKE_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${changelog_gz}
  COMMAND gzip -9n < ${desktop_dir}/changelog > ${changelog_gz}
  DEPENDS ${desktop_dir}/changelog
  COMMENT "Compressing the changelog")
set(installed_extras ${icon_pngs} ${changelog_gz})

# The man page is the game's --help, made by help2man where it is installed (scripts/setup).
find_program(HELP2MAN help2man)
if(HELP2MAN)
  set(man_page ${CMAKE_BINARY_DIR}/pelloran.6)
  add_custom_command(OUTPUT ${man_page}.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${PELLORAN_RELEASE_EPOCH}
            ${HELP2MAN} --no-info --section=6 --version-string=${PROJECT_VERSION} --source=Pelloran
                        "--name=physics puzzle game with a slingshot and bottles" --output=${man_page} $<TARGET_FILE:pelloran>
    COMMAND gzip -9nf ${man_page}
    DEPENDS pelloran
    COMMENT "Making the man page from --help")
  list(APPEND installed_extras ${man_page}.gz)
  install(FILES ${man_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no man page (scripts/setup installs it)")
endif()
add_custom_target(pelloran_install_extras ALL DEPENDS ${installed_extras})

install(TARGETS pelloran RUNTIME DESTINATION ${PELLORAN_INSTALL_BINDIR})
install(TARGETS levelsolver RUNTIME DESTINATION ${PELLORAN_INSTALL_HELPERDIR})
# The level gallery's thumbnails and the notes are for developers; nothing in the game reads them.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${PELLORAN_INSTALL_CONTENTDIR}
        PATTERN "*.md" EXCLUDE PATTERN "levels/gallery" EXCLUDE)
install(FILES ${desktop_dir}/${PELLORAN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${desktop_dir}/${PELLORAN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PELLORAN_APP_ID}.svg)
foreach(size ${PELLORAN_ICON_SIZES})
  install(FILES ${icon_dir}/pelloran-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PELLORAN_APP_ID}.png)
endforeach()
install(FILES ${desktop_dir}/copyright ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(cmake/Package.cmake)
