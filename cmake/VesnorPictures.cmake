# Pictures drawn once as SVG and rendered by rsvg-convert at the pixel sizes
# the program shows them at (a picture of twice the size serves a screen at
# scale factor 2), so Qt needs no SVG support at run time.

find_program(VESNOR_RSVG_CONVERT rsvg-convert)
if(NOT VESNOR_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert is missing: ./scripts/setup installs it (package librsvg2-bin)")
endif()

# vesnor_render_svg(OUT_VAR SVG DIRECTORY SIZE...): renders SVG as
# DIRECTORY/<size>/<name>.png for each SIZE and appends the files to OUT_VAR.
function(vesnor_render_svg out svg directory)
  get_filename_component(name ${svg} NAME_WE)
  set(pngs ${${out}})
  foreach(size IN LISTS ARGN)
    set(png ${directory}/${size}/${name}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${directory}/${size}
      COMMAND ${VESNOR_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
      DEPENDS ${svg}
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${out} ${pngs} PARENT_SCOPE)
endfunction()
