# `cmake --install`: the game, its content, and its place in the desktop's menus.
include(GNUInstallDirs)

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
add_custom_target(pelloran_icons ALL DEPENDS ${icon_pngs})

install(TARGETS pelloran RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/pelloran/content
        PATTERN "*.md" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/platform/desktop/pelloran.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME pelloran.svg)
foreach(size ${PELLORAN_ICON_SIZES})
  install(FILES ${icon_dir}/pelloran-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME pelloran.png)
endforeach()
