# Our own code builds without warnings; third-party headers come in as system includes. Making
# them errors is the project's choice (its scripts and CI turn it on), not a packager's: another
# compiler's new warnings must not break a distribution's build.
option(PELLORAN_WERROR "Treat warnings as errors" OFF)
function(pelloran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic $<$<BOOL:${PELLORAN_WERROR}>:-Werror>
                         $<$<CXX_COMPILER_ID:GNU>:-Wshadow=compatible-local>
                         -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
  # Emscripten's inline JavaScript names its arguments $0, $1…, and its libc++ has coroutines
  # only under std::experimental (platform/web/compat).
  if(EMSCRIPTEN)
    target_compile_options(${target} PRIVATE -Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
  endif()
endfunction()

if(PELLORAN_SANITIZE)
  # float-cast-overflow is not part of GCC's "undefined": a float out of an integer's range is.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  # Every target linking the engine takes this source, so each program has the suppressions.
  set(PELLORAN_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp)
  # Lets the slowest measuring tests leave sanitizer builds to the normal one.
  add_compile_definitions(PELLORAN_SANITIZED_BUILD)
endif()
if(PELLORAN_FUZZ)
  # Everything is instrumented for coverage; only the fuzz targets link libFuzzer's main.
  # clang 14 cannot emit coroutines with coverage and the function-type check together ("Cannot
  # represent a difference across sections"): that one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize=function)
  set(PELLORAN_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp)
endif()

# Collects a folder's sources; new files are picked up at the next build without editing CMake.
# A source in a web/ folder is the browser's form of the file of the same name one folder up:
# the browser's build takes it instead of that file, the desktop's leaves it out.
function(pelloran_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(web ${found})
  list(FILTER web INCLUDE REGEX "/web/[^/]*\\.cpp$")
  list(FILTER found EXCLUDE REGEX "/web/[^/]*\\.cpp$")
  if(EMSCRIPTEN)
    foreach(file ${web})
      string(REGEX REPLACE "/web/([^/]*)$" "/\\1" replaced ${file})
      list(REMOVE_ITEM found ${replaced})
    endforeach()
    list(APPEND found ${web})
  endif()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
