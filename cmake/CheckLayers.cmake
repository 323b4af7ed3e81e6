cmake_minimum_required(VERSION 3.25)
# Checks the include lines of src/ against the layers: a folder may include only itself and the
# folders below it, and windowless folders include no widget or web-engine header. Windowless code
# also keeps no changeable state of its own: it names none of the windows' globals and declares no
# non-const variable at namespace scope (the files in held_globals still do), and it shows no box.
# Usage: cmake -DSRC=<repo>/src -P CheckLayers.cmake
set(below_platform/core "")
set(below_platform/gui "platform/core")
set(below_base "platform/core")
set(below_maker "base;platform/core")
set(below_grids "base;platform/core")
set(below_search "grids;base;platform/core")
set(below_tools "search;grids;base;platform/core")
set(below_scrapers "grids;base;platform/core")
set(below_ui "scrapers;tools;search;grids;maker;base;platform/gui;platform/core")
set(windowed "platform/gui;ui")
set(widget_headers "QWidget|QMainWindow|QDialog|QPushButton|QLabel|QLineEdit|QMessageBox|QTableView|QTreeWidget|QComboBox|QCheckBox|QMenu|QAction|QApplication|QTabWidget|QToolButton|QProgressBar|QListWidget|QHeaderView|QStyledItemDelegate|QWebEngine[A-Za-z]*|QChart[A-Za-z]*|QMediaPlayer|QAudioOutput|Qt(Widgets|WebEngine[A-Za-z]*|Charts|Multimedia[A-Za-z]*)(/[A-Za-z]+)?")

# The windows' globals (src/ui/common/AppGlobals.h): windowless code gets them as arguments.
set(window_globals "myabort|isRunning|isShiftDown|doMessages|doOrders|useBrowserScraper|defaultColWidth|TessaryDir|DataDir|CurDir|DocumentsDir|WorkingDir|SoftIniFile|KeywordGeneratorFile|BestSellersFile|KeywordSearchFile|ReportsHTMLFile|AppFavorites")
# Windowless files that still define changeable state: installable services and the tables and
# values read once at start-up.
set(held_globals
    platform/core/DialogProvider.cpp platform/core/GridModel.cpp platform/core/WaitUnit.cpp
    platform/core/FetchTimeouts.cpp
    base/secrets/PasswordStore.cpp base/settings/DefaultTables.h base/settings/DefaultTables.cpp
    maker/RemoteData.h maker/RemoteData.cpp)
# Message boxes, questions and the desktop openers are the windows' to show: windowless code names
# neither the dialog provider nor the helpers that call it, and reports through its RunReporter or
# hands a result back. The provider's own files define it.
set(dialog_names "DialogProvider|ShowWarningMessage|ShowInfoMessage|ShowErrorMessage|ConfirmMessage|ShowWebpage|ShellOpen")
set(dialog_home platform/core/DialogProvider.h platform/core/DialogProvider.cpp)
# A line at namespace scope (not indented) that declares a variable, and the words that make one const.
set(variable_line "^(extern |static |inline |thread_local )*[A-Za-z_][A-Za-z0-9_:<>, *&]*[ *&]+[A-Za-z_][A-Za-z0-9_]*(\\[[^]]*\\])? *(=[^=].*|{.*})?;$")
set(not_variable "^(const|constexpr|static const|static constexpr|inline const|inline constexpr|extern const|using|typedef|return|class|struct|enum|friend|template|namespace)[ ;]")

function(layer_of path out)
    if(path MATCHES "^platform/(core|gui)/")
        set(${out} "platform/${CMAKE_MATCH_1}" PARENT_SCOPE)
    elseif(path MATCHES "^([a-z]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
set(faults "")
foreach(file ${files})
    layer_of(${file} layer)
    if(NOT layer)
        continue()
    endif()
    if(NOT DEFINED below_${layer})
        list(APPEND faults "${file}: folder ${layer} has no place among the layers")
        continue()
    endif()
    file(STRINGS ${SRC}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line ${lines})
        if(line MATCHES "#[ \t]*include[ \t]+\"([^\"]+)\"")
            layer_of(${CMAKE_MATCH_1} target)
            if(target AND NOT target STREQUAL layer AND NOT target IN_LIST below_${layer})
                list(APPEND faults "${file}: ${layer} includes ${CMAKE_MATCH_1} of ${target}")
            endif()
        elseif(NOT layer IN_LIST windowed AND line MATCHES "#[ \t]*include[ \t]+<(${widget_headers})>")
            list(APPEND faults "${file}: windowless ${layer} includes <${CMAKE_MATCH_1}>")
        endif()
    endforeach()
    if(layer IN_LIST windowed)
        continue()
    endif()
    file(STRINGS ${SRC}/${file} lines)
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "//.*$" "" code "${line}")
        string(REGEX REPLACE "[ \t]+$" "" code "${code}")
        if(code MATCHES "(^|[^A-Za-z0-9_.>:\"])(${window_globals})([^A-Za-z0-9_(\"]|$)")
            list(APPEND faults "${file}: windowless ${layer} names the windows' global ${CMAKE_MATCH_2}")
        endif()
        if(NOT file IN_LIST dialog_home AND code MATCHES "(^|[^A-Za-z0-9_])(${dialog_names})([^A-Za-z0-9_]|$)")
            list(APPEND faults "${file}: windowless ${layer} shows a box or opens a page itself: ${CMAKE_MATCH_2}")
        endif()
        if(NOT file IN_LIST held_globals AND code MATCHES "${variable_line}" AND NOT code MATCHES "${not_variable}")
            string(REPLACE ";" "" shown "${code}")
            list(APPEND faults "${file}: windowless ${layer} declares a changeable variable: ${shown}")
        endif()
    endforeach()
endforeach()
if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Layer rules broken:\n${text}")
endif()
message(STATUS "Layers hold (${CMAKE_CURRENT_LIST_FILE})")
