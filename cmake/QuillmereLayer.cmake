# One object library per layer of app/, built from app/layers.txt. Sources are picked up from the
# layer's folder, so a new file pair needs no CMake edit. Each layer compiles against an include
# root of its own that holds only the app folders and Qt modules it may use, so an upward include
# (services reaching providers/, or <QtWidgets/...> below the widget layers) fails to compile.

# Qt's umbrella folder (the parent of QtCore/, QtWidgets/, ...) would make every module reachable
# as <QtModule/Header>. Layers get their own umbrella with only their modules; every other target
# keeps Qt's.
function(quillmere_hide_qt_umbrella)
  get_target_property(_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  foreach(_dir ${_dirs})
    if(IS_DIRECTORY "${_dir}/QtCore")
      set(_umbrella "${_dir}")
    endif()
  endforeach()
  if(NOT _umbrella)
    message(FATAL_ERROR "Cannot find Qt's header folder among ${_dirs}")
  endif()
  set(QUILLMERE_QT_HEADERS "${_umbrella}" PARENT_SCOPE)
  set(_unless_layer "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:QUILLMERE_QT_ROOT>>>:${_umbrella}>")
  get_directory_property(_targets DIRECTORY "${PROJECT_SOURCE_DIR}" IMPORTED_TARGETS)
  foreach(_target ${_targets})
    get_target_property(_includes ${_target} INTERFACE_INCLUDE_DIRECTORIES)
    if(NOT _includes OR NOT "${_umbrella}" IN_LIST _includes)
      continue()
    endif()
    set(_kept "")
    foreach(_include ${_includes})
      if(_include STREQUAL _umbrella)
        list(APPEND _kept "${_unless_layer}")
      else()
        list(APPEND _kept "${_include}")
      endif()
    endforeach()
    set_property(TARGET ${_target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${_kept}")
  endforeach()
endfunction()

# Reads the table: for each layer the layers it builds on (QUILLMERE_LAYER_DEPS_<layer>), all it
# may include (QUILLMERE_LAYER_SEES_<layer>) and whether it may use widgets.
function(quillmere_read_layers)
  file(STRINGS "${PROJECT_SOURCE_DIR}/app/layers.txt" _lines REGEX "^[a-z0-9_]+:")
  set(_all "")
  foreach(_line ${_lines})
    string(REGEX MATCH "^([a-z0-9_]+):(.*)$" _match "${_line}")
    set(_layer "${CMAKE_MATCH_1}")
    string(STRIP "${CMAKE_MATCH_2}" _rest)
    separate_arguments(_words UNIX_COMMAND "${_rest}")
    set(_deps "")
    set(_widgets OFF)
    set(_sees ${_layer})
    foreach(_word ${_words})
      if(_word STREQUAL "+widgets")
        set(_widgets ON)
      elseif(NOT _word IN_LIST _all)
        message(FATAL_ERROR "app/layers.txt: ${_layer} builds on ${_word}, which is not listed above it")
      else()
        list(APPEND _deps ${_word})
        list(APPEND _sees ${_sees_${_word}})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _sees)
    set(_sees_${_layer} ${_sees})
    list(APPEND _all ${_layer})
    set(QUILLMERE_LAYER_DEPS_${_layer} ${_deps} PARENT_SCOPE)
    set(QUILLMERE_LAYER_SEES_${_layer} ${_sees} PARENT_SCOPE)
    set(QUILLMERE_LAYER_WIDGETS_${_layer} ${_widgets} PARENT_SCOPE)
  endforeach()
  set(QUILLMERE_LAYERS ${_all} PARENT_SCOPE)
endfunction()

# The folder holding a layer's generated files as <layer>/<file>, its own include root, so a
# layer sees the generated files of the layers it may include and no others.
function(quillmere_generated_root layer out)
  set(${out} "${PROJECT_BINARY_DIR}/generated/${layer}" PARENT_SCOPE)
endfunction()

# Compiles `target` as code of `layer` sees it: that layer's app folders, generated files and Qt
# modules only.
function(quillmere_use_layer_root target layer)
  set(_root "${PROJECT_BINARY_DIR}/layer_roots/${layer}")
  get_property(_generated GLOBAL PROPERTY QUILLMERE_GENERATED_INCLUDES_${layer})
  target_include_directories(${target} PRIVATE "${_root}/app" ${_generated})
  target_include_directories(${target} SYSTEM PRIVATE "${_root}/qt")
  set_target_properties(${target} PROPERTIES QUILLMERE_QT_ROOT "${_root}/qt")
endfunction()

# quillmere_layer(<layer> QT <modules> LINK <libraries>) makes app_<layer>.
function(quillmere_layer layer)
  cmake_parse_arguments(ARG "" "" "QT;LINK" ${ARGN})
  if(NOT layer IN_LIST QUILLMERE_LAYERS)
    message(FATAL_ERROR "${layer} is not in app/layers.txt")
  endif()
  set(_widget_modules Widgets SvgWidgets PrintSupport OpenGLWidgets PdfWidgets)
  foreach(_module ${ARG_QT})
    if(_module IN_LIST _widget_modules AND NOT QUILLMERE_LAYER_WIDGETS_${layer})
      message(FATAL_ERROR "${layer} may not use Qt ${_module}: it is not a widget layer in app/layers.txt")
    endif()
  endforeach()
  # Headers of the layers below include their own Qt modules.
  set(_qt Core ${ARG_QT})
  foreach(_seen ${QUILLMERE_LAYER_SEES_${layer}})
    list(APPEND _qt ${QUILLMERE_LAYER_QT_${_seen}})
  endforeach()
  list(REMOVE_DUPLICATES _qt)
  set(QUILLMERE_LAYER_QT_${layer} ${_qt} PARENT_SCOPE)

  set(_root "${PROJECT_BINARY_DIR}/layer_roots/${layer}")
  # Links only: removing them never touches what they point at.
  file(GLOB _stale LIST_DIRECTORIES true "${_root}/*/*")
  if(_stale)
    file(REMOVE ${_stale})
  endif()
  file(MAKE_DIRECTORY "${_root}/app" "${_root}/qt")
  # Generated headers are reached by their real paths, never through a link: ninja knows a file
  # only by the path its generator writes, and an object found through a link would be rebuilt
  # one build late.
  set(_generated "")
  foreach(_seen ${QUILLMERE_LAYER_SEES_${layer}})
    file(CREATE_LINK "${PROJECT_SOURCE_DIR}/app/${_seen}" "${_root}/app/${_seen}" SYMBOLIC)
    quillmere_generated_root(${_seen} _seen_root)
    list(APPEND _generated "${_seen_root}")
  endforeach()
  set_property(GLOBAL PROPERTY QUILLMERE_GENERATED_INCLUDES_${layer} ${_generated})
  set(_qt_targets "")
  foreach(_module ${_qt})
    file(CREATE_LINK "${QUILLMERE_QT_HEADERS}/Qt${_module}" "${_root}/qt/Qt${_module}" SYMBOLIC)
    list(APPEND _qt_targets Qt6::${_module})
  endforeach()

  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.h")
  if(NOT _sources)
    set(_sources "${PROJECT_SOURCE_DIR}/app/empty_layer.cpp")
  endif()
  set(_target app_${layer})
  quillmere_batches(_sources ${_target} 8 ${_sources})
  add_library(${_target} OBJECT ${_sources})
  quillmere_use_layer_root(${_target} ${layer})
  list(TRANSFORM QUILLMERE_LAYER_DEPS_${layer} PREPEND app_ OUTPUT_VARIABLE _below)
  target_link_libraries(${_target} PUBLIC ${_below} ${_qt_targets} ${ARG_LINK})
  # A result type is [[nodiscard]]: dropping one unread is an error, not a warning.
  target_compile_options(${_target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Werror=unused-result)
endfunction()

function(quillmere_pch target)
  cmake_parse_arguments(ARG "WIDGETS" "" "" ${ARGN})
  set(_headers <QString> <QStringList> <QList> <QHash> <QMap> <QObject> <QDateTime> <QByteArray>
    <QVariant> <memory> <optional> <vector> <string> <functional>)
  if(ARG_WIDGETS)
    list(APPEND _headers <QWidget> <QPainter>)
  endif()
  target_precompile_headers(${target} PRIVATE ${_headers})
endfunction()

# Compiles sources in batches of `size` .cpp files: most of a file's cost is the headers it shares
# with its neighbours. Each batch is a generated file that includes its sources by a path relative
# to itself, so a checkout in another folder (CI's clone) reuses the compiler cache; CMake's own
# unity files name every source by its absolute path. A source marked SKIP_UNITY_BUILD_INCLUSION
# before this call compiles alone. Sets <out> to the batches followed by all the sources, the
# batched ones marked header-only, so automoc and editors still see them. Call it from the folder
# that makes the target: source properties belong to a folder.
function(quillmere_batches out name size)
  set(_dir "${PROJECT_BINARY_DIR}/batches/${name}")
  file(MAKE_DIRECTORY "${_dir}")
  # GCC takes every source of a batch for a header, as it is not the file being compiled, and
  # warns (-Wsubobject-linkage) that its classes hold local types, lambdas and coroutine frames
  # that other files cannot see. No other file includes a source: the warning is a false alarm
  # in a batch, and it fires for every coroutine that keeps a lambda.
  string(CONCAT _preamble "// Generated by quillmere_batches.\n"
    "#if defined(__GNUC__) && !defined(__clang__)\n"
    "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"\n"
    "#endif\n")
  set(_batches "")
  set(_lines "")
  set(_count 0)
  set(_index 0)
  foreach(_source ${ARGN} "")
    if(_source)
      if(NOT _source MATCHES "\\.cpp$")
        continue()
      endif()
      get_source_file_property(_alone "${_source}" SKIP_UNITY_BUILD_INCLUSION)
      if(_alone)
        continue()
      endif()
      file(RELATIVE_PATH _relative "${_dir}" "${_source}")
      string(APPEND _lines "#include \"${_relative}\"\n")
      set_source_files_properties("${_source}" PROPERTIES HEADER_FILE_ONLY ON)
      math(EXPR _count "${_count} + 1")
    endif()
    if(_count GREATER 0 AND (_count EQUAL size OR NOT _source))
      set(_batch "${_dir}/batch_${_index}.cpp")
      # Written only when its text changes, so an unchanged batch is not recompiled.
      file(CONFIGURE OUTPUT "${_batch}" CONTENT "${_preamble}${_lines}" @ONLY)
      list(APPEND _batches "${_batch}")
      set(_lines "")
      set(_count 0)
      math(EXPR _index "${_index} + 1")
    endif()
  endforeach()
  file(GLOB _existing "${_dir}/batch_*.cpp")
  list(REMOVE_ITEM _existing ${_batches})
  if(_existing)
    file(REMOVE ${_existing})
  endif()
  set(${out} ${_batches} ${ARGN} PARENT_SCOPE)
endfunction()
