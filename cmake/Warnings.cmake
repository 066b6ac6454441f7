# Warnings are errors for our own code; third-party headers come in as system includes.
function(pelloran_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wshadow=compatible-local
                         -Wnon-virtual-dtor -Woverloaded-virtual -Wno-missing-field-initializers)
endfunction()

if(PELLORAN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Every target linking the engine takes this source, so each program has the suppressions.
  set(PELLORAN_LSAN_SUPPRESSIONS ${CMAKE_CURRENT_LIST_DIR}/lsan_suppressions.cpp)
endif()

# Collects a folder's sources; new files are picked up at the next build without editing CMake.
function(pelloran_sources out dir)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${found} PARENT_SCOPE)
endfunction()
