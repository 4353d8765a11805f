# Takes a screenshot of each scene in a window under xvfb-run and checks that none is blank.
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
set(shots)
foreach(scene Splash MainMenu LevelSelection Loading MainScene Customization)
  execute_process(
    COMMAND ${XVFB} -a -s "-screen 0 1280x720x24" ${EXE} --screenshot ${OUT}/${scene}.png
            --scene ${scene} --frames 45 --size 1280x720 --data-dir ${OUT}/data
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "screenshot of ${scene} failed (${rc}): ${out} ${err}")
  endif()
  list(APPEND shots ${OUT}/${scene}.png)
endforeach()
execute_process(COMMAND ${CHECK} --distinct ${shots} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
message(STATUS "${out}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "a screenshot is blank:\n${out}")
endif()
