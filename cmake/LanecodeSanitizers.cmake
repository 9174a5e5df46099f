# Sanitizers reach every project target through the interface target
# lanecode_sanitizers, which lanecode_defaults() links; nothing is added to the
# global flags, so third-party code and the web build stay untouched.
#
# LANECODE_SANITIZE is a list such as "address;undefined". Any finding stops
# the program: a report that scrolls past in a passing test is no check.
set(LANECODE_SANITIZE "" CACHE STRING "Sanitizers for every project target (address, undefined, ...)")

add_library(lanecode_sanitizers INTERFACE)
if(LANECODE_SANITIZE AND NOT EMSCRIPTEN)
  list(JOIN LANECODE_SANITIZE "," sanitizers)
  target_compile_options(lanecode_sanitizers INTERFACE
    -fsanitize=${sanitizers} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(lanecode_sanitizers INTERFACE -fsanitize=${sanitizers})
endif()
