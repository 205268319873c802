# One object library per layer of app/. Sources are picked up from the layer's folder, so a new
# file pair needs no CMake edit; what a layer may link is fixed here, which is how the build keeps
# widgets out of the lower layers.
function(quillmere_layer name dir)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
  if(NOT _sources)
    set(_sources "${PROJECT_SOURCE_DIR}/app/empty_layer.cpp")
  endif()
  add_library(${name} OBJECT ${_sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/app" "${PROJECT_BINARY_DIR}/generated")
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  target_compile_options(${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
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
