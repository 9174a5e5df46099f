# Compile and link settings every target needs in the web build, carried by
# the interface target lanecode_web_runtime (linked by lanecode_defaults()).
# Exceptions are compiled in and catchable so that a throwing event listener
# is contained in the browser as it is on the desktop. They are WebAssembly's
# own: a call that may throw costs nothing until something throws, where the
# JavaScript-emulated kind sends every such call through a JavaScript
# trampoline (the game ran about twice as slow as native with them).
set(LANECODE_WEB_EXCEPTIONS -fwasm-exceptions CACHE STRING
  "Exception flags of every compile and link in the web build")
add_library(lanecode_web_runtime INTERFACE)
if(EMSCRIPTEN)
  target_compile_options(lanecode_web_runtime INTERFACE ${LANECODE_WEB_EXCEPTIONS})
  target_link_options(lanecode_web_runtime INTERFACE ${LANECODE_WEB_EXCEPTIONS} -sALLOW_MEMORY_GROWTH=1)
endif()
