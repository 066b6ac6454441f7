# `cpack` in a build folder makes the Debian package (scripts/package): what `cmake --install`
# puts under /usr, stripped, with the libraries it links found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelloran)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Pelloran developers")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Pelloran developers <dev@pelloran.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://pelloran.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The fonts are read as files; libcurl (the remote configuration) and libnotify (the reminder)
# are opened when there, and the game does without them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-core, fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libcurl4, libnotify4")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "physics puzzle game with a slingshot and bottles")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pull the ball back in the slingshot, aim along the predicted flight path and
let go: the ball flies into structures of planks, blocks and boxes on which
bottles and mugs stand. Bring enough of them to the ground to clear the level,
with one to three stars for the balls left over.
.
86 levels in three worlds, mouse, touch, keyboard and game controller, and
thirteen languages.")
include(CPack)
