# Every writable variable of the tracker's libraries is program state that ResetProgramState
# puts back, or one of the few listed below with the reason it needs no reset. A variable
# added anywhere else fails this check, so that it cannot carry state from one run of the
# program (one test) into the next unnoticed.
#
cmake_minimum_required(VERSION 3.25)

# Called with -DOBJDUMP=... -DLIBRARIES=a.a|b.a|...
set(reset_by_ResetProgramState
    "app" "programClock" "station" "receiveFrequency"
    "(anonymous namespace)::observer" "(anonymous namespace)::timeSource"
    "(anonymous namespace)::catalogue")
set(needs_no_reset
    # The bits of the program's bitmaps and icon, written alike at every registration.
    "(anonymous namespace)::RegisterSatBitmaps()::visible"
    "(anonymous namespace)::RegisterSatBitmaps()::notVisible"
    "RegisterProgramIcon()::andBits" "RegisterProgramIcon()::xorBits"
    # One run of the file open dialog, filled in by each opening.
    "(anonymous namespace)::run"
    # The rotator in use, the register back end under it and its status text, closed and
    # emptied by ShutdownRotator.
    "(anonymous namespace)::rotatorPort" "(anonymous namespace)::registerPort"
    "(anonymous namespace)::statusText"
    # The resolver the hamlib links look names up with: the system's, unless a test puts one
    # in its place for the span of a scoped owner that sets it back.
    "(anonymous namespace)::resolver"
    # The clock the hamlib links read: the monotonic clock, unless a test puts its own in
    # place for the span of a scoped owner that sets it back.
    "(anonymous namespace)::linkClock"
    # The data folder, chosen once as the executable starts and before the program first
    # runs; the tests that run the program in their own process never choose one.
    "(anonymous namespace)::dataFolderInUse"
    # The list of the parts' records that the reset puts back (state/ProgramParts.h).
    "(anonymous namespace)::firstPart")

set(unknown "")
string(REPLACE "|" ";" LIBRARIES "${LIBRARIES}")
foreach(library IN LISTS LIBRARIES)
  execute_process(COMMAND ${OBJDUMP} -t -C ${library} OUTPUT_VARIABLE table RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${library}")
  endif()
  string(REPLACE "\n" ";" lines "${table}")
  foreach(line IN LISTS lines)
    # "<address> <flags> <section>\t<size> <name>": local (l) and global (g) objects (O) in
    # the writable sections. Inline variables (u) are the window layer's named constants.
    if(line MATCHES "^[0-9a-f]+ ([lg])[ a-zA-Z]* O (\\.bss|\\.data|\\.tbss|\\.tdata)([^ \t]*)[ \t]+[0-9a-f]+ (.*)$")
      set(section "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
      set(name "${CMAKE_MATCH_4}")
      # An optimiser may split a variable into parts (" (.0)", " (.1)") and the names of some
      # carry an ABI tag ("[abi:cxx11]"); the variable is the same.
      string(REGEX REPLACE " \\(\\.[0-9]+\\)$" "" name "${name}")
      string(REGEX REPLACE "\\[abi:[a-z0-9]+\\]" "" name "${name}")
      # Guard variables belong to the statics they guard; __odr_asan the sanitizer's own.
      if(section MATCHES "^\\.data\\.rel\\.ro" OR name MATCHES "^(guard variable for |__odr_asan)")
        continue()
      endif()
      # The parts' records (state/ProgramParts.h), each put back by the reset.
      if(name MATCHES "^programPart<.*>$")
        continue()
      endif()
      # The JSON and XML readers' own statics (a debug build's log depth), which hold nothing
      # of a run of the program.
      if(name MATCHES "^(simdjson|pugi)::")
        continue()
      endif()
      if(NOT name IN_LIST reset_by_ResetProgramState AND NOT name IN_LIST needs_no_reset)
        get_filename_component(file ${library} NAME)
        list(APPEND unknown "${name} (${file})")
      endif()
    endif()
  endforeach()
endforeach()

if(unknown)
  list(JOIN unknown "\n  " text)
  message(FATAL_ERROR "program-wide variables that ResetProgramState does not reach:\n  ${text}\n"
                      "Keep them in AppState (or the model's records, or a part's record of "
                      "state/ProgramParts.h), or say here why they need no reset.")
endif()
