# CTest starts the costliest tests first, and a fresh build folder has no times of its own yet: the roads that last
# longest (seconds on a quiet two-core machine) start at once instead of last, when nothing else is left to run.
set(longest_roads
  "RealClock/VideoDriveFaultsTest\\." 240
  "BootRoadTest\\.EveryProgram" 130
  "Walks/EveryScreenTest\\." 100
  "DriveWaitSignTest\\." 90
  "SameVoiceSameScoreTest\\.UnderTheRealClock" 80
  "PeoplesVoicesTest\\.PeopleOnPitch" 65)
foreach(test IN LISTS trillo_e2e_tests_TESTS)
  set(pairs ${longest_roads})
  while(pairs)
    list(POP_FRONT pairs pattern seconds)
    if(test MATCHES "^${pattern}")
      set_tests_properties("${test}" PROPERTIES COST ${seconds})
      break()
    endif()
  endwhile()
endforeach()
