# The state of the build's own preferences file: MODE=save writes it to STATE
# before the tests, MODE=check fails when it changed after them.
# cmake -DMODE=save|check -DPREFERENCES=path/ortolan.ini -DSTATE=path -P BuildPreferences.cmake
if(EXISTS "${PREFERENCES}")
  file(SHA256 "${PREFERENCES}" now)
else()
  set(now "absent")
endif()
if(MODE STREQUAL "save")
  file(WRITE "${STATE}" "${now}")
elseif(MODE STREQUAL "check")
  file(READ "${STATE}" before)
  if(NOT before STREQUAL now)
    message(FATAL_ERROR "the tests changed ${PREFERENCES} (before: ${before}, after: ${now})")
  endif()
  message(STATUS "${PREFERENCES} untouched (${now})")
else()
  message(FATAL_ERROR "MODE must be save or check")
endif()
