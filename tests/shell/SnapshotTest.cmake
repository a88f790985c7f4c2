# Runs `pelik --snapshot` on a copy of the example data and checks the PNG and the exit codes:
# 0 and a PNG for a good run, 2 for a bad option and for a satellite name that is not loaded,
# 1 without a PNG for a pelik.sat that cannot be used.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(name pelik.sat pelik.mod pelik.qth)
  file(COPY ${EXAMPLES}/${name} DESTINATION ${WORK})
endforeach()
set(ENV{PELIK_PROFILE} ${WORK}/pelik.ini)
# A lock of its own, so that a tracker the user runs meanwhile is no "other instance".
set(ENV{XDG_RUNTIME_DIR} ${WORK})
file(WRITE ${WORK}/pelik.ini "[PELIK]\nSatDefault=OSPREY-2;LARK-7;HERON-3;\nNight=0\n")

execute_process(COMMAND ${PELIK} --size 760x420 --time 2026-12-20T12:00:00Z
                        --select LARK-7 --snapshot ${WORK}/out.png
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "pelik --snapshot exited with ${result}: ${errors}")
endif()
file(READ ${WORK}/out.png header LIMIT 8 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "out.png is not a PNG (${header})")
endif()

execute_process(COMMAND ${PELIK} --select NO-SUCH-SAT --snapshot ${WORK}/bad.png
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 2 OR NOT errors MATCHES "NO-SUCH-SAT")
  message(FATAL_ERROR "a satellite that is not loaded gave ${result}: ${errors}")
endif()

execute_process(COMMAND ${PELIK} --map mars --snapshot ${WORK}/bad.png
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 2)
  message(FATAL_ERROR "a bad option gave ${result}: ${errors}")
endif()

# A pelik.sat that is there and cannot be used is named, and no picture of an empty map is made.
file(REMOVE ${WORK}/pelik.sat ${WORK}/empty.png)
file(MAKE_DIRECTORY ${WORK}/pelik.sat)
execute_process(COMMAND ${PELIK} --snapshot ${WORK}/empty.png
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 1 OR NOT errors MATCHES "pelik.sat: it is a directory" OR
   EXISTS ${WORK}/empty.png)
  message(FATAL_ERROR "a directory as pelik.sat gave ${result}: ${errors}")
endif()
