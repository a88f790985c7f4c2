# The folders of src/ are layers, and so are their libraries.
#
# Includes: a folder may include the headers of the folders below it, never of one that
# includes its own, directly or through others. This reads the #include lines of every source
# and header, takes the folder each names (the first part of the path), and fails on any
# folder that reaches itself.
#
# Links: a declaration is no use: a function declared low and defined high is still a call
# upward. So every symbol a library's archive leaves undefined must be defined in the library
# itself or in one it links, directly or through others; a symbol that no library of src/
# defines (the C++ and C libraries, libpng) is the system's. And no library may link itself
# through others. This reads the symbols of every archive with nm.
#
# Called with -DSOURCE_DIR=<the project's src folder> for the includes, and with
# -DLIBRARIES=<the script that cmake/LayerLibraries.cmake wrote> -DNM=<nm> for the links,
# once the libraries are built; either part alone, or both.
cmake_minimum_required(VERSION 3.25)

# reach_through(OUT PREFIX NAME...): the names reached from NAME... through the lists named
# PREFIX<name>, directly or through others.
function(reach_through out prefix)
  set(reach ${ARGN})
  set(grown TRUE)
  while(grown)
    set(grown FALSE)
    foreach(other IN LISTS reach)
      foreach(next IN LISTS ${prefix}${other})
        if(NOT next IN_LIST reach)
          list(APPEND reach ${next})
          set(grown TRUE)
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} ${reach} PARENT_SCOPE)
endfunction()

if(DEFINED SOURCE_DIR)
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
    reach_through(reach_${folder} uses_ ${uses_${folder}})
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
endif()

if(DEFINED LIBRARIES)
  if(NOT NM)
    message(FATAL_ERROR "no nm to read the libraries' symbols with (-DNM=)")
  endif()
  include(${LIBRARIES})

  # below_<lib>: every library it links, directly or through others.
  set(link_faults "")
  foreach(lib IN LISTS layer_libraries)
    reach_through(reach links_ ${links_${lib}})
    set(below_${lib} ${reach})
    if(lib IN_LIST reach)
      list(APPEND link_faults "${lib} links itself through the libraries it links")
    endif()
  endforeach()

  # defined_<symbol>: the libraries that define it; undefined_<lib>: what the library needs,
  # with the archive member that needs it (member_<lib>_<symbol>). nm -P writes one symbol a
  # line: its name, its type (U, or w and v for a weak reference: undefined) and its value
  # and size; each member starts with a line of its name.
  set(archives "")
  foreach(lib IN LISTS layer_libraries)
    if(NOT DEFINED archive_${lib})
      continue()
    endif()
    list(APPEND archives ${lib})
    if(NOT EXISTS "${archive_${lib}}")
      message(FATAL_ERROR "${archive_${lib}} is not built: build the project before the check")
    endif()
    execute_process(COMMAND ${NM} -g -P "${archive_${lib}}" OUTPUT_VARIABLE symbols
                    RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "nm cannot read ${archive_${lib}}: ${errors}")
    endif()
    string(REPLACE "\n" ";" lines "${symbols}")
    set(undefined_${lib} "")
    set(member "")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([^ ]+):$")
        # GNU nm names the member "archive[member]:", llvm-nm "member:".
        set(member ${CMAKE_MATCH_1})
        if(member MATCHES "\\[([^]]+)\\]$")
          set(member ${CMAKE_MATCH_1})
        endif()
      elseif(line MATCHES "^([^ ]+) ([A-Za-z])")
        set(symbol ${CMAKE_MATCH_1})
        if(CMAKE_MATCH_2 MATCHES "^[Uwv]$")
          if(NOT DEFINED member_${lib}_${symbol})
            list(APPEND undefined_${lib} ${symbol})
            set(member_${lib}_${symbol} ${member})
          endif()
        elseif(NOT lib IN_LIST defined_${symbol})
          list(APPEND defined_${symbol} ${lib})
        endif()
      endif()
    endforeach()
  endforeach()

  foreach(lib IN LISTS archives)
    foreach(symbol IN LISTS undefined_${lib})
      if(NOT DEFINED defined_${symbol} OR lib IN_LIST defined_${symbol})
        continue()
      endif()
      set(reached FALSE)
      foreach(owner IN LISTS defined_${symbol})
        if(owner IN_LIST below_${lib})
          set(reached TRUE)
          break()
        endif()
      endforeach()
      if(NOT reached)
        execute_process(COMMAND c++filt ${symbol} OUTPUT_VARIABLE shown
                        OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
        if(NOT status EQUAL 0 OR shown STREQUAL "")
          set(shown ${symbol})
        endif()
        list(JOIN defined_${symbol} ", " owners)
        list(APPEND link_faults
             "${lib} (${folder_${lib}}/, ${member_${lib}_${symbol}}) calls ${shown}, defined in ${owners}, which it does not link")
      endif()
    endforeach()
  endforeach()

  foreach(lib IN LISTS layer_libraries)
    list(JOIN links_${lib} " " shown)
    message(STATUS "${lib} links: ${shown}")
  endforeach()
  if(link_faults)
    list(JOIN link_faults "\n  " text)
    message(FATAL_ERROR "libraries of src/ that reach above themselves:\n  ${text}")
  endif()
endif()
