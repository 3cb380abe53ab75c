# Checks that every source file includes only headers of its own layer or of
# the layers below it. Run as: cmake -DROOT=<source folder> -P check_layers.cmake
#
# The layers, lowest first; a folder belongs to the first prefix it matches.
# Two program layers sit side by side and must not include each other.
#   0 services/  the run-time layer (screen, picture, keyboard, printer, drives,
#                program switch, front-ends)
#   1 common/    the shared screens and the data model
#   2 vtrega4s/  the main program's flows
#   2 vtrutils/  the utility program's flows
#   3 app/ tools/ the launcher, the commands and the tools
# Inside a layer the folders include each other one way only: a folder that
# reaches itself again through the includes of its files (app/ including
# app/commands/ while app/commands/ includes app/) is refused too.
cmake_minimum_required(VERSION 3.16)
if(NOT ROOT)
  message(FATAL_ERROR "check_layers: set -DROOT=<source folder>")
endif()

set(layer_prefixes services/ common/ vtrega4s/ vtrutils/ app/ tools/)
set(layer_ranks 0 1 2 2 3 3)

function(layer_of path out_rank out_name)
  set(rank -1)
  set(name "")
  set(index 0)
  foreach(prefix IN LISTS layer_prefixes)
    string(FIND "${path}" "${prefix}" at)
    if(at EQUAL 0)
      list(GET layer_ranks ${index} rank)
      set(name "${prefix}")
      break()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out_rank} ${rank} PARENT_SCOPE)
  set(${out_name} "${name}" PARENT_SCOPE)
endfunction()

set(sources "")
foreach(prefix IN LISTS layer_prefixes)
  file(GLOB_RECURSE found RELATIVE "${ROOT}" "${ROOT}/${prefix}*.h" "${ROOT}/${prefix}*.cpp")
  list(APPEND sources ${found})
endforeach()

set(faults 0)
set(folders "")
foreach(source IN LISTS sources)
  get_filename_component(folder "${source}" DIRECTORY)
  layer_of("${source}" rank name)
  file(STRINGS "${ROOT}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
    layer_of("${header}" header_rank header_name)
    if(header_rank LESS 0)
      continue()
    endif()
    get_filename_component(header_folder "${header}" DIRECTORY)
    if(NOT header_folder STREQUAL folder)
      string(MAKE_C_IDENTIFIER "${folder}" key)
      list(APPEND folders "${folder}")
      list(APPEND "edges_${key}" "${header_folder}")
    endif()
    if(header_rank GREATER rank OR (header_rank EQUAL rank AND NOT header_name STREQUAL name))
      message(SEND_ERROR "${source} (layer ${name}) includes ${header} (layer ${header_name})")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()

# The folders each folder reaches through includes, grown until nothing is
# added; a folder among those it reaches is a circle.
list(REMOVE_DUPLICATES folders)
foreach(folder IN LISTS folders)
  string(MAKE_C_IDENTIFIER "${folder}" key)
  list(REMOVE_DUPLICATES edges_${key})
  set(reached ${edges_${key}})
  set(queue ${reached})
  while(queue)
    list(POP_FRONT queue next)
    string(MAKE_C_IDENTIFIER "${next}" next_key)
    foreach(further IN LISTS edges_${next_key})
      if(NOT further IN_LIST reached)
        list(APPEND reached "${further}")
        list(APPEND queue "${further}")
      endif()
    endforeach()
  endwhile()
  if(folder IN_LIST reached)
    message(SEND_ERROR "${folder}/ reaches itself again through the includes of the folders "
                       "it includes (${edges_${key}})")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) or folder circle(s) against the layers")
endif()
list(LENGTH sources checked)
message(STATUS "layers: ${checked} files include only their own layer or those below, "
               "and no folder reaches itself through includes")
