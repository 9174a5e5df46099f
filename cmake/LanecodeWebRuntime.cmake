# Compile and link settings every target needs in the web build, carried by
# the interface target lanecode_web_runtime (linked by lanecode_defaults()).
# Exceptions are compiled in and catchable so that a throwing event listener
# is contained in the browser as it is on the desktop.
add_library(lanecode_web_runtime INTERFACE)
if(EMSCRIPTEN)
  target_compile_options(lanecode_web_runtime INTERFACE -fexceptions)
  target_link_options(lanecode_web_runtime INTERFACE
    -fexceptions -sDISABLE_EXCEPTION_CATCHING=0 -sALLOW_MEMORY_GROWTH=1)
endif()
