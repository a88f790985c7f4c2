# Writes, for the layer check (tests/LayerCheck.cmake), the libraries of the folders `dirs`
# (below ${CMAKE_SOURCE_DIR}/src) to the script `output`:
#   layer_libraries  every static and interface library of those folders
#   folder_<lib>     the folder of src/ the library belongs to
#   archive_<lib>    the archive a static library builds
#   links_<lib>      the libraries of that list it links directly
# Call it once every folder has been added.

# Every target made in `dir` and the directories below it.
function(pelik_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    pelik_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(pelik_write_layer_libraries output dirs)
  set(libraries "")
  foreach(dir IN LISTS dirs)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${dir}/CMakeLists.txt)
      continue()
    endif()
    pelik_targets_below(${CMAKE_SOURCE_DIR}/src/${dir} targets)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND libraries ${target})
        set(folder_${target} ${dir})
      endif()
    endforeach()
  endforeach()

  set(content "set(layer_libraries \"${libraries}\")\n")
  foreach(target IN LISTS libraries)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      get_target_property(links ${target} LINK_LIBRARIES)
      string(APPEND content "set(archive_${target} \"$<TARGET_FILE:${target}>\")\n")
    else()
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    endif()
    set(kept "")
    foreach(link IN LISTS links)
      # A private link of a static library reaches its users as $<LINK_ONLY:name>.
      if(link MATCHES "^\\$<LINK_ONLY:([^>]+)>$")
        set(link ${CMAKE_MATCH_1})
      endif()
      if(link IN_LIST libraries AND NOT link IN_LIST kept)
        list(APPEND kept ${link})
      endif()
    endforeach()
    string(APPEND content "set(folder_${target} \"${folder_${target}}\")\n")
    string(APPEND content "set(links_${target} \"${kept}\")\n")
  endforeach()
  file(GENERATE OUTPUT ${output} CONTENT "${content}")
endfunction()
