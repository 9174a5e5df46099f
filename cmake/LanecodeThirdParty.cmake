# Header-only dependencies (nlohmann-json, stb) reach both builds through a
# build-tree folder that holds only them: the web build must never see the
# host's /usr/include.
set(LANECODE_THIRDPARTY_INCLUDE ${CMAKE_BINARY_DIR}/thirdparty/include)
file(MAKE_DIRECTORY ${LANECODE_THIRDPARTY_INCLUDE})
foreach(dir nlohmann stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup.sh")
  endif()
  file(COPY /usr/include/${dir} DESTINATION ${LANECODE_THIRDPARTY_INCLUDE})
endforeach()
add_library(lanecode_thirdparty INTERFACE)
target_include_directories(lanecode_thirdparty SYSTEM INTERFACE ${LANECODE_THIRDPARTY_INCLUDE})
