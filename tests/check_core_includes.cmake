# The boundaries between the two libraries, kept by the build. Fails when
#  - a core source (not under ui/) includes a Widgets or PrintSupport header or a ui/ header,
#  - a dialog class is used outside the Qt side of the dialog seam (shell/ui/QtDialogs),
#  - a file model or anything else of Qt's that reads a file to tell its type (a completer, an
#    icon provider, the MIME database) is used outside it, or an image reader outside it and the
#    logo's reading (shell/Drucken.cpp): each may open the exam file beside SQLite, whose close
#    drops the database connection's locks; QtDialogs makes each of them list by names alone,
#  - a ui/ source holds SQL text (SQL belongs to the plain C++ beside the window).
# Text after "//" on a line is a comment and does not count.
file(GLOB_RECURSE files ${SRC}/*/*.cpp ${SRC}/*/*.h)

set(widget_headers "#include[ \t]*<(QtWidgets|QtPrintSupport|QWidget|QPrinter|QApplication|QDialog|QMainWindow|QMessageBox|QPushButton|QLabel|QMenu)")
set(ui_header "#include[ \t]*\"[A-Za-z0-9_/]*ui/")
set(dialog_class "(^|[^A-Za-z0-9_])(QMessageBox|QFileDialog|QInputDialog|QPrintDialog|QPageSetupDialog|QPrintPreviewDialog|QColorDialog|QFontDialog|QErrorMessage)([^A-Za-z0-9_]|$)")
set(file_model "(^|[^A-Za-z0-9_])(QFileSystemModel|QCompleter|QAbstractFileIconProvider|QFileIconProvider|QMimeDatabase)([^A-Za-z0-9_]|$)")
set(image_reader "(^|[^A-Za-z0-9_])(QImageReader|QMovie)([^A-Za-z0-9_]|$)")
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
  set(reads_logo FALSE)
  if(rel STREQUAL "shell/Drucken.cpp")
    set(reads_logo TRUE)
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
    if(NOT is_dialog_seam AND code MATCHES "${file_model}")
      list(APPEND bad "${rel}:${number}: file model or type reader outside shell/ui/QtDialogs: ${line}")
    endif()
    if(NOT is_dialog_seam AND NOT reads_logo AND code MATCHES "${image_reader}")
      list(APPEND bad "${rel}:${number}: image reader outside shell/ui/QtDialogs and the logo: ${line}")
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
