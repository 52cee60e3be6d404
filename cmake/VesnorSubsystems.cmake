# Vesnor's subsystems: one folder of src/ each, in layers with one direction
# of dependency.
#
# A folder declares its subsystem in one block of its CMakeLists.txt:
#
#   vesnor_subsystem(preview
#     USES platform project         # the subsystems its files include
#     CORE                          # no widgets: library vesnor_preview
#       Dde.h Dde.cpp
#       ...
#     GUI                           # widgets: library vesnor_preview_gui
#       BrowserForm.h BrowserForm.cpp)
#
# The core library links Qt6::Core and the core libraries of USES; the GUI
# library links its own core, Qt6::Widgets and the GUI libraries of USES (the
# core ones where a subsystem has no widgets). CORE_LIBS and GUI_LIBS add
# other libraries. A library sees only the headers listed in it and in the
# libraries it links: its include directory is a tree of links to them
# (build/include/<library>/<subsystem>/<header>). So an include of a subsystem
# that USES does not name, or of a subsystem's widgets from a core library,
# does not compile, and a header must be listed to be included at all.
#
# USES names subsystems of lower layers, or of its own layer as long as no two
# of them use each other, also not round a circle. Configuring stops on any
# other use. What two subsystems both need moves down to a lower layer.
#
# A new file goes into the CORE or GUI list of its folder's block. A new
# subsystem gets its name in a layer below, a folder src/<name> and that
# folder's block; tests/<name> follows. tests/cmake/check-layers tries these
# rules on a small tree of its own.

# Lowest first.
set(VESNOR_LAYERS
  "platform syntax"
  "textengine"
  "editor project net preview outline"
  "search markup usertags assembly"
  "shell")

set(VESNOR_SUBSYSTEMS)
foreach(layer IN LISTS VESNOR_LAYERS)
  string(REPLACE " " ";" names "${layer}")
  list(APPEND VESNOR_SUBSYSTEMS ${names})
endforeach()

# The index in VESNOR_LAYERS of the layer holding `subsystem`, or "".
function(vesnor_layer_of subsystem out)
  set(index 0)
  foreach(layer IN LISTS VESNOR_LAYERS)
    string(REPLACE " " ";" names "${layer}")
    if(subsystem IN_LIST names)
      set(${out} ${index} PARENT_SCOPE)
      return()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(vesnor_subsystem name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "USES;CORE;GUI;CORE_LIBS;GUI_LIBS")
  vesnor_layer_of(${name} layer)
  if(layer STREQUAL "")
    message(FATAL_ERROR "Subsystem ${name} lies in no layer: add it to VESNOR_LAYERS in cmake/VesnorSubsystems.cmake")
  endif()
  _vesnor_check_listed(${name} "${ARG_CORE};${ARG_GUI}")
  set_property(GLOBAL APPEND PROPERTY VESNOR_DECLARED ${name})
  set_property(GLOBAL PROPERTY VESNOR_USES_${name} ${ARG_USES})

  _vesnor_library(vesnor_${name} ${name} "${ARG_CORE}")
  _vesnor_scope(vesnor_${name} scope)
  target_link_libraries(vesnor_${name} ${scope} Qt6::Core ${ARG_CORE_LIBS})
  if(ARG_GUI)
    _vesnor_library(vesnor_${name}_gui ${name} "${ARG_GUI}")
    _vesnor_scope(vesnor_${name}_gui scope)
    target_link_libraries(vesnor_${name}_gui ${scope} vesnor_${name} Qt6::Gui Qt6::Widgets ${ARG_GUI_LIBS})
  endif()
endfunction()

# A library of the files of one subsystem, seeing its own listed headers.
# Without a source to compile it is a header-only (interface) library.
function(_vesnor_library target subsystem files)
  set(view ${CMAKE_BINARY_DIR}/include/${target})
  file(REMOVE_RECURSE ${view})
  file(MAKE_DIRECTORY ${view}/${subsystem})
  set(compiled)
  foreach(file IN LISTS files)
    if(file MATCHES "\\.h$")
      get_filename_component(dir ${view}/${subsystem}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${file} ${view}/${subsystem}/${file} SYMBOLIC)
    else()
      list(APPEND compiled ${file})
    endif()
  endforeach()
  if(compiled)
    add_library(${target} STATIC ${files})
    target_include_directories(${target} PUBLIC ${view})
  else()
    add_library(${target} INTERFACE ${files})
    target_include_directories(${target} INTERFACE ${view})
  endif()
endfunction()

function(_vesnor_scope target out)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(${out} INTERFACE PARENT_SCOPE)
  else()
    set(${out} PUBLIC PARENT_SCOPE)
  endif()
endfunction()

# Every header of the folder is in one of the lists: one left out could not
# be included, and the compiler's "No such file" would not say why.
function(_vesnor_check_listed name listed)
  file(GLOB present RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(header IN LISTS present)
    if(NOT header IN_LIST listed)
      message(FATAL_ERROR "src/${name}/${header} is listed neither in CORE nor in GUI of vesnor_subsystem(${name})")
    endif()
  endforeach()
endfunction()

# Stops configuring when a use of `name` goes against the layers.
function(vesnor_check_uses name)
  vesnor_layer_of(${name} layer)
  get_property(uses GLOBAL PROPERTY VESNOR_USES_${name})
  foreach(used IN LISTS uses)
    vesnor_layer_of(${used} used_layer)
    if(used_layer STREQUAL "")
      message(FATAL_ERROR "${name} uses ${used}, which is no subsystem")
    elseif(used STREQUAL name)
      message(FATAL_ERROR "${name} names itself in USES")
    elseif(used_layer GREATER layer)
      message(FATAL_ERROR "${name} uses ${used}, which lies in a higher layer: move what both need below ${name}")
    elseif(used_layer EQUAL layer)
      _vesnor_path(${used} ${name} ${layer} "${used}" back)
      if(back)
        string(REPLACE ";" " -> " circle "${name};${back}")
        message(FATAL_ERROR "${name} and ${used} use each other (${circle}): within a layer uses go one way")
      endif()
    endif()
  endforeach()
endfunction()

# A path of uses within `layer` from `from` to `to`, as a list, or "".
function(_vesnor_path from to layer visited out)
  get_property(uses GLOBAL PROPERTY VESNOR_USES_${from})
  if(to IN_LIST uses)
    set(${out} "${from};${to}" PARENT_SCOPE)
    return()
  endif()
  foreach(next IN LISTS uses)
    vesnor_layer_of(${next} next_layer)
    if(next_layer STREQUAL layer AND NOT next IN_LIST visited)
      list(APPEND visited ${next})
      _vesnor_path(${next} ${to} ${layer} "${visited}" rest)
      if(rest)
        set(${out} "${from};${rest}" PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

# Adds the folder of every subsystem of src/, lowest layer first, and links
# them (vesnor_link_subsystems). A folder of src/ with a CMakeLists.txt that
# lies in no layer stops configuring.
function(vesnor_add_subsystems)
  file(GLOB folders RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/*/CMakeLists.txt)
  foreach(folder IN LISTS folders)
    get_filename_component(name ${folder} DIRECTORY)
    if(NOT name IN_LIST VESNOR_SUBSYSTEMS)
      message(FATAL_ERROR "src/${name} lies in no layer: add it to VESNOR_LAYERS in cmake/VesnorSubsystems.cmake")
    endif()
  endforeach()
  foreach(subsystem IN LISTS VESNOR_SUBSYSTEMS)
    if(EXISTS ${CMAKE_SOURCE_DIR}/src/${subsystem}/CMakeLists.txt)
      add_subdirectory(${CMAKE_SOURCE_DIR}/src/${subsystem})
    endif()
  endforeach()
  vesnor_link_subsystems()
endfunction()

# Once every folder is declared: checks the uses, links each library to what
# it uses, and makes the two umbrella libraries: vesnor_core (every core
# library) and vesnor_gui (every library).
function(vesnor_link_subsystems)
  get_property(declared GLOBAL PROPERTY VESNOR_DECLARED)
  add_library(vesnor_core INTERFACE)
  add_library(vesnor_gui INTERFACE)
  target_link_libraries(vesnor_gui INTERFACE vesnor_core Qt6::Gui Qt6::Widgets)
  foreach(name IN LISTS declared)
    vesnor_check_uses(${name})
    get_property(uses GLOBAL PROPERTY VESNOR_USES_${name})
    _vesnor_scope(vesnor_${name} scope)
    foreach(used IN LISTS uses)
      if(NOT TARGET vesnor_${used})
        message(FATAL_ERROR "${name} uses ${used}, which has no src/${used}/CMakeLists.txt")
      endif()
      target_link_libraries(vesnor_${name} ${scope} vesnor_${used})
      if(TARGET vesnor_${name}_gui AND TARGET vesnor_${used}_gui)
        _vesnor_scope(vesnor_${name}_gui gui_scope)
        target_link_libraries(vesnor_${name}_gui ${gui_scope} vesnor_${used}_gui)
      endif()
    endforeach()
    target_link_libraries(vesnor_core INTERFACE vesnor_${name})
    if(TARGET vesnor_${name}_gui)
      target_link_libraries(vesnor_gui INTERFACE vesnor_${name}_gui)
    endif()
  endforeach()
endfunction()
