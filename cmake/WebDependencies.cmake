# The browser build's libraries: scripts/web builds them with Emscripten from Debian's sources
# into one prefix (CMAKE_PREFIX_PATH), beside nlohmann-json's and glm's headers. OpenAL is
# Emscripten's own; a browser has no fontconfig, libcurl or libnotify (fonts ship with the page,
# requests go through the browser's fetch, notifications through its permission flow).
# Ahead of the system's headers: what Emscripten's old libc++ and OpenAL lack (see its README).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/../platform/web/compat)
find_package(box2d REQUIRED)
find_package(SDL2 REQUIRED)
# SDL2_image reads PNG through its own stb_image here, yet its package file asks for libpng.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image REQUIRED)
find_package(SDL2_ttf REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)

# Static-only builds of the SDL libraries name their targets -static.
foreach(lib SDL2_image SDL2_ttf)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()

function(pelloran_web_library target)
  add_library(${target} INTERFACE IMPORTED)
  foreach(name ${ARGN})
    find_library(found_${name} ${name} REQUIRED)
    target_link_libraries(${target} INTERFACE ${found_${name}})
  endforeach()
endfunction()
pelloran_web_library(PkgConfig::VORBISFILE vorbisfile vorbis ogg)
pelloran_web_library(PkgConfig::FRIBIDI fribidi)
find_path(FRIBIDI_INCLUDE fribidi.h PATH_SUFFIXES fribidi REQUIRED)
target_include_directories(PkgConfig::FRIBIDI INTERFACE ${FRIBIDI_INCLUDE})
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
find_path(HEADER_ONLY_INCLUDE nlohmann/json.hpp REQUIRED)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${HEADER_ONLY_INCLUDE})
target_include_directories(glm::glm INTERFACE ${HEADER_ONLY_INCLUDE})

