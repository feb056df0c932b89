# Shared compile settings and the helpers that turn a folder into a layer library.

set(PANNATO_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
if(PANNATO_WERROR)
  list(APPEND PANNATO_WARNINGS -Werror)
endif()

if(PANNATO_SANITIZE)
  add_compile_options(-fsanitize=${PANNATO_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
  add_link_options(-fsanitize=${PANNATO_SANITIZE})
endif()

# Messages name sources relative to the project root, as "Fulcra/Core/CVFS.cpp", also when a
# compiler cache hands the compiler source paths relative to the build folder.
add_compile_options(-fmacro-prefix-map=${CMAKE_SOURCE_DIR}/=)
file(RELATIVE_PATH source_from_build ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR})
if(source_from_build)
  add_compile_options(-fmacro-prefix-map=${source_from_build}/=)
endif()

function(pannato_warnings target)
  target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PANNATO_WARNINGS}>)
endfunction()

# pannato_layer(<target> <folder> [deps...]): one static library from every source of a folder.
function(pannato_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARGN})
  pannato_warnings(${target})
endfunction()
