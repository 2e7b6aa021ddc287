# How the code uses the database layer, kept by the build. Fails when
#  - a commit() result is cast away ((void), static_cast<void>, std::ignore): a failed unit
#    must stop its caller,
#  - a source outside the layer (database_layer.cmake) builds the "Datenbankfehler: " text: the
#    layer builds it (db::errorText), and db::showError keeps to one message per user action,
#  - a source outside the layer includes the SQLite header.
# SRC is the source tree; the commit rule also covers tests/, bench/ and tools/ beside it.
# Text after "//" on a line is a comment and does not count.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/database_layer.cmake)

get_filename_component(root ${SRC} DIRECTORY)
file(GLOB_RECURSE files ${SRC}/*.cpp ${SRC}/*.h ${root}/tests/*.cpp ${root}/tests/*.h
     ${root}/bench/*.cpp ${root}/bench/*.h ${root}/tools/*.cpp ${root}/tools/*.h)

set(cast_away "(\\(void\\)|static_cast<void>|std::ignore[ \t]*=).*commit[ \t]*\\(")
set(message_text "\"[^\"]*Datenbankfehler: ")
set(sqlite_header "#include[ \t]*[<\"]([A-Za-z0-9_]+/)?sqlite3\\.h[>\"]")

set(bad)
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel ${root} ${f})
  file(RELATIVE_PATH in_src ${SRC} ${f})
  set(in_layer FALSE)
  if(in_src MATCHES "${database_layer}")
    set(in_layer TRUE)
  endif()
  set(may_build_message ${in_layer})
  if(in_src MATCHES "^\\.\\./")
    set(may_build_message TRUE)
  endif()

  # Comments dropped line by line, then one entry per statement (a cast may span lines).
  file(READ ${f} content)
  string(REPLACE "@" "@AT@" content "${content}")
  string(REPLACE "[" "@OPEN@" content "${content}")
  string(REPLACE "]" "@CLOSE@" content "${content}")
  string(REGEX REPLACE "//[^\n]*" "" content "${content}")
  string(REPLACE "\n" " " content "${content}")
  foreach(statement IN LISTS content)
    if(statement MATCHES "${cast_away}")
      string(STRIP "${statement}" shown)
      list(APPEND bad "${rel}: a commit() result cast away: ${shown}")
    endif()
    if(NOT in_layer AND statement MATCHES "${sqlite_header}")
      string(STRIP "${statement}" shown)
      list(APPEND bad "${rel}: the SQLite header included outside the database layer: ${shown}")
    endif()
    if(NOT may_build_message AND statement MATCHES "${message_text}")
      string(STRIP "${statement}" shown)
      list(APPEND bad "${rel}: \"Datenbankfehler\" built outside the database layer: ${shown}")
    endif()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n" report)
  string(REPLACE "@OPEN@" "[" report "${report}")
  string(REPLACE "@CLOSE@" "]" report "${report}")
  string(REPLACE "@AT@" "@" report "${report}")
  message(FATAL_ERROR "Database layer misused:\n${report}")
endif()
