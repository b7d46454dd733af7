# The fonts a build packs cut down to the letters the terms use: app/web/subset_fonts.py,
# which fails when a term has a letter no subset of a label's chain holds.

# The script faces as engine/text/FontLibrary.cpp's ScriptFaces gives them: heavy faces
# (Black, ExtraBold) fall back to the ExtraBold Hangul face, the others to the Bold one.
set(BOTTLELIFT_SCRIPT_FACES_HEAVY DejaVuSans-Bold NanumSquareRoundEB)
set(BOTTLELIFT_SCRIPT_FACES DejaVuSans-Bold NanumSquareRoundB)
# Licences that reserve a face's name: its subset, a modified font, goes by another.
set(BOTTLELIFT_FONT_RENAMES "NanumSquareRoundEB=Bottlelift Hangul Round ExtraBold"
    "NanumSquareRoundB=Bottlelift Hangul Round Bold")

find_program(FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)

# The file for a font name, in the order FontLibrary looks.
function(bottlelift_font_file name out)
  foreach(dir ${PROJECT_SOURCE_DIR}/content/Fonts /usr/share/fonts/opentype/mplus
              /usr/share/fonts/truetype/dejavu /usr/share/fonts/truetype/nanum)
    foreach(ext otf ttf)
      if(EXISTS ${dir}/${name}.${ext})
        set(${out} ${dir}/${name}.${ext} PARENT_SCOPE)
        return()
      endif()
    endforeach()
  endforeach()
  message(FATAL_ERROR "font ${name} is named by the content and found nowhere: run scripts/install-deps")
endfunction()

# The subset script's chain and rename arguments for the fonts the content names, the
# faces it writes (each named font, its script faces, the stand-in) and their source files.
function(bottlelift_font_subset_args out_args out_faces out_sources)
  if(NOT FONT_PYTHON)
    message(FATAL_ERROR "no /usr/bin/python3: run scripts/install-deps")
  endif()
  execute_process(COMMAND ${FONT_PYTHON} -c "import fontTools" RESULT_VARIABLE no_tools
                  OUTPUT_QUIET ERROR_QUIET)
  if(no_tools)
    message(FATAL_ERROR "${FONT_PYTHON} has no fontTools: run scripts/install-deps")
  endif()
  file(GLOB_RECURSE json ${PROJECT_SOURCE_DIR}/content/*.json)
  set(names)
  foreach(f ${json})
    file(STRINGS ${f} lines REGEX "\"_font\"")
    foreach(line ${lines})
      if(line MATCHES "\"_font\" *: *\"Fonts/([^\"]+)\"")
        list(APPEND names ${CMAKE_MATCH_1})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(args)
  set(faces)
  set(sources)
  foreach(name ${names})
    bottlelift_font_file(${name} file)
    set(chain "${name}=${file}:")
    set(script ${BOTTLELIFT_SCRIPT_FACES})
    if(name MATCHES "Black|ExtraBold")
      set(script ${BOTTLELIFT_SCRIPT_FACES_HEAVY})
    endif()
    list(APPEND faces ${name})
    list(APPEND sources ${file})
    foreach(s ${script})
      if(NOT s STREQUAL name)
        bottlelift_font_file(${s} sfile)
        string(APPEND chain "${s}=${sfile},")
        list(APPEND faces ${s})
        list(APPEND sources ${sfile})
      endif()
    endforeach()
    list(APPEND args --chain "${chain}")
  endforeach()
  foreach(r ${BOTTLELIFT_FONT_RENAMES})
    list(APPEND args --rename "${r}")
  endforeach()
  # The stand-in for a missing font is looked for even when every font is there.
  list(APPEND faces DejaVuSans-Bold)
  list(REMOVE_DUPLICATES faces)
  list(REMOVE_DUPLICATES sources)
  set(${out_args} ${args} PARENT_SCOPE)
  set(${out_faces} ${faces} PARENT_SCOPE)
  set(${out_sources} ${sources} PARENT_SCOPE)
endfunction()
