# The program and the data it reads beside itself.
set(LUMBRIX_BIN_DIR ${PROJECT_BINARY_DIR}/bin)

# Sets `variable` to every source file in the current folder and below, but a program's main.cpp
# and the sources of a folder below that makes a target of its own.
function(lumbrix_folder_sources variable)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS */CMakeLists.txt)
  foreach(own_list ${own_lists})
    cmake_path(GET own_list PARENT_PATH own_folder)
    foreach(source ${sources})
      string(FIND "${source}" "${own_folder}/" start)
      if(start EQUAL 0)
        list(REMOVE_ITEM sources ${source})
      endif()
    endforeach()
  endforeach()
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# Makes the current folder the library lumbrix_<folder>, whose headers are included as
# "<folder>/name.h". The arguments go to target_link_libraries.
function(lumbrix_library)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR PARENT_PATH parent)
  lumbrix_folder_sources(sources)
  add_library(lumbrix_${folder} STATIC ${sources})
  target_include_directories(lumbrix_${folder} PUBLIC ${parent})
  target_link_libraries(lumbrix_${folder} ${ARGN})
endfunction()
