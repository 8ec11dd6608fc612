# Fails when a file includes a header of a layer it may not see, or one of
# the system's Win32 headers outside the layers that may (the layers and
# their rules: cmake/layers.cmake). Each #include is resolved as the
# compiler does (a quoted name first beside the including file, then in the
# include roots), so "../backend.h" counts as much as "platform/backend.h";
# a name that resolves to no file of the tree (a system header) is not ours.
# Includes in code that a condition leaves out count too.
#   cmake -DROOT=<source dir> -DSTAMP=<file written on success> -P check_layers.cmake

cmake_minimum_required(VERSION 3.25)
include(${ROOT}/cmake/layers.cmake)

foreach(layer IN LISTS BELMORA_LAYERS)
  foreach(folder IN LISTS ${layer}_FOLDERS)
    set(layer_of_${folder} ${layer})
  endforeach()
endforeach()

set(failures "")
foreach(layer IN LISTS BELMORA_LAYERS)
  set(seen ${layer} ${${layer}_SEES})
  foreach(folder IN LISTS ${layer}_FOLDERS)
    file(GLOB files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.c)
    foreach(file IN LISTS files)
      get_filename_component(dir ${file} DIRECTORY)
      file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS lines)
        if(NOT line MATCHES "#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
          continue()
        endif()
        set(name ${CMAKE_MATCH_2})
        string(TOLOWER "${name}" system_name)
        if(CMAKE_MATCH_1 STREQUAL "<" AND system_name IN_LIST BELMORA_WIN32_HEADERS
           AND NOT layer IN_LIST BELMORA_WIN32_LAYERS)
          file(RELATIVE_PATH from ${ROOT} ${file})
          string(REPLACE ";" ", " allowed "${BELMORA_WIN32_LAYERS}")
          string(APPEND failures
            "\n  ${from} (${layer}) includes <${name}>, which only ${allowed} may include")
          continue()
        endif()
        set(candidates "")
        if(CMAKE_MATCH_1 STREQUAL "\"")
          list(APPEND candidates ${dir}/${name})
        endif()
        foreach(root IN LISTS BELMORA_INCLUDE_ROOTS)
          list(APPEND candidates ${ROOT}/${root}/${name})
        endforeach()
        set(found "")
        foreach(candidate IN LISTS candidates)
          if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
            get_filename_component(found ${candidate} ABSOLUTE)
            break()
          endif()
        endforeach()
        if(NOT found)
          continue()
        endif()
        file(RELATIVE_PATH included ${ROOT} ${found})
        get_filename_component(included_folder ${included} DIRECTORY)
        file(RELATIVE_PATH from ${ROOT} ${file})
        set(included_layer "${layer_of_${included_folder}}")
        if(NOT included_layer)
          string(APPEND failures "\n  ${from} (${layer}) includes ${included}, which is in no layer")
        elseif(NOT included_layer IN_LIST seen)
          string(APPEND failures
            "\n  ${from} (${layer}) includes ${included} (${included_layer}), which it may not see")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "includes across the layers (cmake/layers.cmake):${failures}")
endif()
file(TOUCH ${STAMP})
