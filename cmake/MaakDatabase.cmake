# Creates the delivered shared database when none is there yet.
if(NOT EXISTS "${DATABASE}")
  execute_process(COMMAND "${PROGRAM}" --maak-database --database "${DATABASE}"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Creating ${DATABASE} failed (${rc})")
  endif()
endif()
