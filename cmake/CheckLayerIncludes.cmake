cmake_minimum_required(VERSION 3.25)
# Fails when a source includes a project header from a layer above its own:
# engine/ includes nothing of the project outside engine/, and the game's
# folders include nothing of platform/ or app/ (they see the platform only
# through the engine's interfaces and the host callbacks the app forwards).
#   cmake -DSOURCE_DIR=<project root> -P CheckLayerIncludes.cmake
set(project_folders engine platform render app core save input level cars scoring economy ui effects localization
    services devtools content)
set(game_folders core save input level cars scoring economy ui effects localization services devtools content)
set(violations "")

# Appends to `violations` every project header included from `folder` whose
# top folder is in the list `forbidden`.
function(check_folder folder forbidden)
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${folder}/*.hpp ${SOURCE_DIR}/${folder}/*.cpp ${SOURCE_DIR}/${folder}/*.h)
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*" "\\1" top "${line}")
      if(top IN_LIST forbidden)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${source})
        string(STRIP "${line}" line)
        list(APPEND violations "${rel}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(violations ${violations} PARENT_SCOPE)
endfunction()

set(above_engine ${project_folders})
list(REMOVE_ITEM above_engine engine)
check_folder(engine "${above_engine}")
foreach(folder ${game_folders})
  check_folder(${folder} "platform;app")
endforeach()

if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "includes against the layering:\n  ${text}")
endif()
