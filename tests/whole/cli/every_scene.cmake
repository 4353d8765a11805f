# Opens every scene headless for a few seconds of play; any non-zero exit fails the test.
foreach(scene Splash MainMenu LevelSelection Loading MainScene Customization)
  execute_process(COMMAND ${EXE} --headless --frames 300 --scene ${scene} --data-dir ${DATA}
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scene ${scene} exited with ${rc}: ${err}")
  endif()
endforeach()
