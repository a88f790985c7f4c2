# The folders of src/ are layers: a folder may include the headers of the folders below it,
# never of one that includes its own, directly or through others. This reads the #include
# lines of every source and header, takes the folder each names (the first part of the
# path), and fails on any folder that reaches itself.
#
# Called with -DSOURCE_DIR=<the project's src folder>.
cmake_minimum_required(VERSION 3.25)

file(GLOB folders RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
list(FILTER folders EXCLUDE REGEX "\\.")
list(SORT folders)

# uses_<folder>: the other folders whose headers the folder's files include, with one file
# that does so for each (seen_<folder>_<other>), to name it in a failure.
foreach(folder IN LISTS folders)
  set(uses_${folder} "")
  file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
      if(line MATCHES "\"([^/\"]+)/[^\"]*\"")
        set(other ${CMAKE_MATCH_1})
        if(NOT other STREQUAL folder AND other IN_LIST folders)
          if(NOT other IN_LIST uses_${folder})
            list(APPEND uses_${folder} ${other})
            file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
            set(seen_${folder}_${other} ${shown})
          endif()
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

# reach_<folder>: every folder it uses, directly or through others, grown until it holds.
foreach(folder IN LISTS folders)
  set(reach ${uses_${folder}})
  set(grown TRUE)
  while(grown)
    set(grown FALSE)
    foreach(other IN LISTS reach)
      foreach(next IN LISTS uses_${other})
        if(NOT next IN_LIST reach)
          list(APPEND reach ${next})
          set(grown TRUE)
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(reach_${folder} ${reach})
endforeach()

set(faults "")
foreach(folder IN LISTS folders)
  if(folder IN_LIST reach_${folder})
    foreach(other IN LISTS uses_${folder})
      if(other STREQUAL folder OR folder IN_LIST reach_${other})
        list(APPEND faults "${folder} uses ${other} (${seen_${folder}_${other}}), which uses ${folder} again")
      endif()
    endforeach()
  endif()
endforeach()

foreach(folder IN LISTS folders)
  list(JOIN uses_${folder} " " shown)
  message(STATUS "${folder}: ${shown}")
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "folders of src/ in a circle:\n  ${text}")
endif()
