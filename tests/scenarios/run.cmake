# Runs scenario files through one host command and keeps its transcript.
#   -DHOST=command (a list, e.g. wine;gaugehost.exe) -DFILES=list -DTRANSCRIPT=file -DWORK=folder
file(REMOVE ${TRANSCRIPT})
execute_process(
  COMMAND ${HOST} run ${FILES}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${TRANSCRIPT}
  ERROR_VARIABLE errors
  RESULT_VARIABLE status)
file(READ ${TRANSCRIPT} transcript)
message("${transcript}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "gaugehost exited with ${status}:\n${errors}")
endif()
