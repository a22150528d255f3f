# Shared build settings: warnings, sanitizers, and a library made of the sources of one folder.

add_library(quorby_options INTERFACE)
target_compile_options(quorby_options INTERFACE -Wall -Wextra -Wpedantic)
if(QUORBY_WERROR)
  target_compile_options(quorby_options INTERFACE -Werror)
endif()
# The distribution's usual hardening: checked buffer calls where the optimiser can see them, and every
# symbol bound at start-up.
# (Linux only: mingw-w64's checked calls need libssp, and PE images have no relocation read-only.)
if(NOT QUORBY_SANITIZE AND NOT WIN32 AND NOT EMSCRIPTEN)
  target_compile_definitions(quorby_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
endif()
if(NOT WIN32 AND NOT EMSCRIPTEN)
  target_link_options(quorby_options INTERFACE -Wl,-z,relro,-z,now)
  # The print module is linked from the same static libraries as the program, so they are all
  # position-independent; calls within the program or the module still bind to their own functions.
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(quorby_options INTERFACE -fno-semantic-interposition)
endif()
if(QUORBY_SANITIZE)
  target_compile_options(quorby_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                  -fno-sanitize-recover=undefined)
  target_link_options(quorby_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(quorby_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

# quorby_folder_library(NAME DIR [QT] [DEPS lib...] [EXCLUDE file...])
# A static library of every .cpp in DIR (not recursive). A folder without one is a mistake in the tree,
# and stops the configuration.
function(quorby_folder_library name dir)
  cmake_parse_arguments(ARG "QT" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "/${ex}$")
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "${name}: ${dir} holds no .cpp file to build")
  endif()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC quorby_options ${ARG_DEPS})
  if(ARG_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  endif()
endfunction()
