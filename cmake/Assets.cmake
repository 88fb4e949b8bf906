# Bakes the sources under assets/ into ${VQ_ASSET_DIR}, all behind one target, `assets`:
#
#   images/<id>.png, images.tsv   one Ninja step per art sheet (in parallel, only the sheets that
#                                 changed), then one step that merges their index fragments
#   sounds/<name>.mp3             one step per recipe under assets/sounds/
#   fonts/*, fonts/LICENSES/*     from Debian's font packages by assets/fonts/fonts.tsv, each face
#                                 in the outline format its name says (.ttf TrueType, .otf CFF)
#   particles/*.plist             checked to be well-formed property lists, then copied
#
# Intermediate files live in ${CMAKE_BINARY_DIR}/asset-work. Adding or removing a source file is
# noticed by the globs (CONFIGURE_DEPENDS), so no list here needs editing.

cmake_path(SET VQ_ASSET_SOURCE_DIR NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../assets")
set(VQ_ASSET_WORK_DIR ${CMAKE_BINARY_DIR}/asset-work)

foreach(tool sox lame abc2midi fluidsynth flite)
  find_program(VQ_${tool}_PROGRAM ${tool})
  if(NOT VQ_${tool}_PROGRAM)
    message(FATAL_ERROR "Baking sounds needs `${tool}` (Debian packages: sox libsox-fmt-mp3 lame abcmidi fluidsynth flite)")
  endif()
endforeach()
find_file(VQ_SOUNDFONT TimGM6mb.sf2 PATHS /usr/share/sounds/sf2 NO_DEFAULT_PATH)
if(NOT VQ_SOUNDFONT)
  message(FATAL_ERROR "Baking tunes needs /usr/share/sounds/sf2/TimGM6mb.sf2 (Debian package: timgm6mb-soundfont)")
endif()

# --- Pictures -------------------------------------------------------------------------------------
file(GLOB_RECURSE vq_sheets CONFIGURE_DEPENDS ${VQ_ASSET_SOURCE_DIR}/art/*.svg)
file(GLOB vq_common_defs CONFIGURE_DEPENDS ${VQ_ASSET_SOURCE_DIR}/art/common/*.svg)
list(SORT vq_sheets)
set(vq_fragments)
foreach(sheet IN LISTS vq_sheets)
  file(RELATIVE_PATH rel ${VQ_ASSET_SOURCE_DIR}/art ${sheet})
  set(fragment ${VQ_ASSET_WORK_DIR}/art/${rel}.tsv)
  add_custom_command(
    OUTPUT ${fragment}
    COMMAND vq-bake sheet ${sheet} --common ${VQ_ASSET_SOURCE_DIR}/art/common --fragment ${fragment}
    DEPENDS ${sheet} ${vq_common_defs} vq-bake
    COMMENT "Baking art/${rel}"
    VERBATIM)
  list(APPEND vq_fragments ${fragment})
endforeach()

add_custom_command(
  OUTPUT ${VQ_ASSET_DIR}/images.tsv
  COMMAND vq-bake index --out ${VQ_ASSET_DIR}/images.tsv ${vq_fragments}
  DEPENDS ${vq_fragments} vq-bake
  COMMENT "Indexing pictures"
  VERBATIM)

# --- Sounds ---------------------------------------------------------------------------------------
file(GLOB vq_recipes CONFIGURE_DEPENDS
     ${VQ_ASSET_SOURCE_DIR}/sounds/*.sox ${VQ_ASSET_SOURCE_DIR}/sounds/*.abc ${VQ_ASSET_SOURCE_DIR}/sounds/*.say)
list(SORT vq_recipes)
set(vq_sounds)
foreach(recipe IN LISTS vq_recipes)
  get_filename_component(recipe_name "${recipe}" NAME)
  string(REGEX REPLACE "\\.(sox|abc|say)$" "" sound "${recipe_name}")
  if(NOT sound MATCHES "\\.mp3$")
    message(FATAL_ERROR "${recipe}: a recipe is named after its sound, e.g. \"click_btn.mp3.sox\"")
  endif()
  set(out "${VQ_ASSET_DIR}/sounds/${sound}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND vq-bake sound "${recipe}" "${out}" --work ${VQ_ASSET_WORK_DIR}/sounds --soundfont ${VQ_SOUNDFONT}
    DEPENDS "${recipe}" vq-bake
    COMMENT "Baking sounds/${sound}"
    VERBATIM)
  list(APPEND vq_sounds "${out}")
endforeach()

# --- Fonts ----------------------------------------------------------------------------------------
# fonts.tsv: the game's file name, the Debian package, the face it ships, the family name of the
# face if converted. A face whose outlines do not match the name's format is converted (convert_face.py, with Debian's python3-fonttools, which
# is installed for Debian's own python3: a python3 found first on PATH may not see it).
if(NOT VQ_FONT_PYTHON)
  find_program(vq_path_python python3 NO_CACHE)
  foreach(candidate /usr/bin/python3 ${vq_path_python})
    if(EXISTS "${candidate}")
      execute_process(COMMAND ${candidate} -c "import fontTools" RESULT_VARIABLE vq_fonttools OUTPUT_QUIET ERROR_QUIET)
      if(vq_fonttools EQUAL 0)
        set(VQ_FONT_PYTHON ${candidate} CACHE FILEPATH "A python3 that has fontTools, for converting fonts")
        break()
      endif()
    endif()
  endforeach()
endif()
if(NOT VQ_FONT_PYTHON)
  message(FATAL_ERROR "Converting the fonts needs python3 with fontTools (Debian package: python3-fonttools)")
endif()
set(vq_convert_face ${VQ_ASSET_SOURCE_DIR}/fonts/convert_face.py)
set(vq_fonts)
file(STRINGS ${VQ_ASSET_SOURCE_DIR}/fonts/fonts.tsv vq_font_rows REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VQ_ASSET_SOURCE_DIR}/fonts/fonts.tsv)
foreach(row IN LISTS vq_font_rows)
  string(REGEX MATCH "^([^\t]+)\t+([^\t]+)\t+([^\t]+)\t+([^\t]+)$" matched "${row}")
  if(NOT matched)
    message(FATAL_ERROR "assets/fonts/fonts.tsv: bad row \"${row}\"")
  endif()
  set(game_file "${CMAKE_MATCH_1}")
  set(package "${CMAKE_MATCH_2}")
  set(face "${CMAKE_MATCH_3}")
  set(family "${CMAKE_MATCH_4}")
  set(licence /usr/share/doc/${package}/copyright)
  if(NOT EXISTS "${face}" OR NOT EXISTS "${licence}")
    message(FATAL_ERROR "The font \"${game_file}\" comes from ${face} (Debian package: ${package})")
  endif()
  set(out "${VQ_ASSET_DIR}/fonts/${game_file}")
  set(licence_out "${VQ_ASSET_DIR}/fonts/LICENSES/${package}.copyright")
  add_custom_command(
    OUTPUT "${out}" "${licence_out}"
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VQ_ASSET_DIR}/fonts/LICENSES
    COMMAND ${VQ_FONT_PYTHON} ${vq_convert_face} "${face}" "${out}" "${family}"
    COMMAND ${CMAKE_COMMAND} -E copy "${licence}" "${licence_out}"
    DEPENDS "${face}" "${licence}" ${VQ_ASSET_SOURCE_DIR}/fonts/fonts.tsv ${vq_convert_face}
    COMMENT "Making fonts/${game_file}"
    VERBATIM)
  list(APPEND vq_fonts "${out}" "${licence_out}")
endforeach()

# --- Particles ------------------------------------------------------------------------------------
file(GLOB vq_particle_sources CONFIGURE_DEPENDS ${VQ_ASSET_SOURCE_DIR}/particles/*.plist)
set(vq_particles)
foreach(plist IN LISTS vq_particle_sources)
  get_filename_component(name "${plist}" NAME)
  set(out "${VQ_ASSET_DIR}/particles/${name}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND vq-bake plist "${plist}" "${out}"
    DEPENDS "${plist}" vq-bake
    COMMENT "Checking particles/${name}"
    VERBATIM)
  list(APPEND vq_particles "${out}")
endforeach()

add_custom_target(assets ALL DEPENDS ${VQ_ASSET_DIR}/images.tsv ${vq_sounds} ${vq_fonts} ${vq_particles})
