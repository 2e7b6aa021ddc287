# The boundaries between the two libraries, kept by the build. Fails when
#  - a core source (not under ui/) includes a Widgets or PrintSupport header or a ui/ header,
#  - a dialog class is used outside the Qt side of the dialog seam (shell/ui/QtDialogs),
#  - a ui/ source holds SQL text (SQL belongs to the plain C++ beside the window).
# Text after "//" on a line is a comment and does not count.
file(GLOB_RECURSE files ${SRC}/*/*.cpp ${SRC}/*/*.h)

set(widget_headers "#include[ \t]*<(QtWidgets|QtPrintSupport|QWidget|QPrinter|QApplication|QDialog|QMainWindow|QMessageBox|QPushButton|QLabel|QMenu)")
set(ui_header "#include[ \t]*\"[A-Za-z0-9_/]*ui/")
set(dialog_class "(^|[^A-Za-z0-9_])(QMessageBox|QFileDialog|QInputDialog|QPrintDialog|QPageSetupDialog)([^A-Za-z0-9_]|$)")
set(sql_text "\"[^\"]*(SELECT |INSERT INTO |INSERT OR |DELETE FROM |UPDATE [A-Za-z_]+ SET |CREATE TABLE|CREATE INDEX|DROP TABLE|ALTER TABLE|PRAGMA |BEGIN IMMEDIATE|COMMIT|ROLLBACK)")

set(bad)
foreach(f IN LISTS files)
  file(RELATIVE_PATH rel ${SRC} ${f})
  set(is_ui FALSE)
  if(rel MATCHES "(^|/)ui/")
    set(is_ui TRUE)
  endif()
  set(is_dialog_seam FALSE)
  if(rel MATCHES "^shell/ui/QtDialogs\\.(cpp|h)$")
    set(is_dialog_seam TRUE)
  endif()

  # One list entry per line: the characters that CMake lists treat specially are masked.
  file(READ ${f} content)
  string(REPLACE ";" "@SEMICOLON@" content "${content}")
  string(REPLACE "[" "@OPEN@" content "${content}")
  string(REPLACE "]" "@CLOSE@" content "${content}")
  string(REPLACE "\n" ";" lines "${content}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "//.*$" "" code "${line}")
    if(NOT is_ui AND code MATCHES "${widget_headers}")
      list(APPEND bad "${rel}:${number}: core includes a window header: ${line}")
    endif()
    if(NOT is_ui AND code MATCHES "${ui_header}")
      list(APPEND bad "${rel}:${number}: core includes a ui/ header: ${line}")
    endif()
    if(NOT is_dialog_seam AND code MATCHES "${dialog_class}")
      list(APPEND bad "${rel}:${number}: dialog class outside shell/ui/QtDialogs: ${line}")
    endif()
    if(is_ui AND code MATCHES "${sql_text}")
      list(APPEND bad "${rel}:${number}: SQL text in a ui/ file: ${line}")
    endif()
  endforeach()
endforeach()

if(bad)
  list(JOIN bad "\n" report)
  message(FATAL_ERROR "Boundaries broken:\n${report}")
endif()
